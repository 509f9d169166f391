// The speaker button and the automatic playback that the review screens share.
import { useEffect, useRef } from 'react';
import { playPronunciation, type PronouncedCard } from '../audio/pronunciation';
import { useT } from '../i18n/catalogue';
import { usePronunciationStore } from '../stores/pronunciationStore';
import { useSettingsStore } from '../stores/settingsStore';

/** The speaker button, and beside it a note when the word could not be made heard. */
export function SpeakerButton({ card }: { card: PronouncedCard }) {
  const T = useT();
  const audioEnabled = useSettingsStore((s) => s.audioEnabled);
  const unheard = usePronunciationStore((s) => s.unheardWord === card.word);
  if (!audioEnabled) return null;
  return (
    <>
      <button type="button" className="speaker-button" title={T.speakWord} aria-label={T.speakWord} onClick={() => void playPronunciation(card)}>
        🔊
      </button>
      {unheard && (
        <span className="speaker-button__unheard" aria-live="polite">
          {T.wordUnheard}
        </span>
      )}
    </>
  );
}

/** Plays the word once each time a new word becomes active; never repeats for the same word. */
export function usePronounceOnce(card: PronouncedCard, active = true): void {
  const playedWord = useRef<string | null>(null);
  useEffect(() => {
    if (!active || playedWord.current === card.word) return;
    playedWord.current = card.word;
    void playPronunciation(card);
  }, [active, card.word]);
}
