// Pronunciation playback. A word is heard from the first of its sounds that plays: the back end's
// recording (English), the card's own link (Chinese), the program's own speech of the card's
// transcription or pinyin, and last the web view's speech synthesis where it has a voice. When
// none plays the word is noted as unheard, for its speaker button to say so.
import { getPronunciationAudio, synthesizePronunciation } from '../ipc/commands';
import type { CardDetails } from '../ipc/records';
import { convertFileSrc } from '../ipc/shell';
import { usePronunciationStore } from '../stores/pronunciationStore';
import { useSettingsStore } from '../stores/settingsStore';
import { senseName, speechText, type SpokenCard } from './senseSpeech';

/** The fields of a card record that playback reads. */
export type PronouncedCard = Pick<CardDetails, 'pinyin' | 'us_audio' | 'uk_audio'> &
  Partial<Pick<CardDetails, 'phon_br' | 'phon_n_am'>> &
  SpokenCard;

/** The audio element now playing, or null. */
let current: HTMLAudioElement | null = null;

const audioEnabled = () => useSettingsStore.getState().audioEnabled;

/** Whether the web view can speak `lang`: it has speech synthesis and a voice of that language. */
function webVoiceFor(lang: string): SpeechSynthesis | null {
  const synthesis = typeof window !== 'undefined' ? window.speechSynthesis : undefined;
  if (!synthesis || typeof SpeechSynthesisUtterance === 'undefined') return null;
  const language = lang.split('-')[0].toLowerCase();
  const voices = synthesis.getVoices?.() ?? [];
  return voices.some((voice) => voice.lang.toLowerCase().startsWith(language)) ? synthesis : null;
}

/** Speaks `text` with the web view's synthesis; false when audio is off or it has no voice for `lang`. */
export function speak(text: string, lang = 'en-US'): boolean {
  if (!audioEnabled()) return false;
  const synthesis = webVoiceFor(lang);
  if (!synthesis) return false;
  synthesis.cancel();
  const utterance = new SpeechSynthesisUtterance(text);
  utterance.lang = lang;
  utterance.rate = 0.9;
  synthesis.speak(utterance);
  return true;
}

export function toHttps(url: string): string {
  return url.startsWith('http://') ? `https://${url.slice('http://'.length)}` : url;
}

/** Plays `src` in place of whatever plays; resolves whether playback started. */
function playSrc(src: string): Promise<boolean> {
  current?.pause();
  const audio = new Audio(src);
  current = audio;
  return new Promise((settled) => {
    const failed = () => {
      if (current === audio) current = null;
      settled(false);
    };
    audio.addEventListener('error', failed, { once: true });
    audio.play().then(() => settled(true), failed);
  });
}

/** A source of a word's sound: the address of a file to play, or null when it has none. */
type Source = () => Promise<string | null>;

const asset = (path: Promise<string | null>): Promise<string | null> =>
  path.then((found) => (found === null ? null : convertFileSrc(found))).catch(() => null);

/** The latest attempt to play a word; an earlier one gives way (its sound was paused for it). */
let latestAttempt = 0;

/**
 * Plays the first source that plays, else speaks `spoken`; notes `word` unheard when nothing is
 * heard. An attempt overtaken by a later one stops where it is, saying nothing.
 */
async function playFirst(word: string, sources: Source[], spoken: () => boolean): Promise<void> {
  const attempt = ++latestAttempt;
  const { setUnheardWord } = usePronunciationStore.getState();
  setUnheardWord(null);
  for (const source of sources) {
    const src = await source();
    if (attempt !== latestAttempt) return;
    if (src !== null && (await playSrc(src))) return;
    if (attempt !== latestAttempt) return;
  }
  if (!spoken()) setUnheardWord(word);
}

/** A card with pinyin is Chinese; its link is us_audio, else uk_audio. */
function chineseLink(card: PronouncedCard): string | null | undefined {
  return card.us_audio || card.uk_audio;
}

const isChinese = (card: PronouncedCard) => card.pinyin !== null && card.pinyin !== undefined;

export async function playPronunciation(card: PronouncedCard): Promise<void> {
  if (!audioEnabled()) return;
  if (isChinese(card)) {
    const link = chineseLink(card);
    await playFirst(
      card.word,
      [
        async () => (link ? toHttps(link) : null),
        () => asset(synthesizePronunciation(card.word, null, card.pinyin ?? null)),
      ],
      () => speak(card.word, 'zh-CN'),
    );
    return;
  }
  // A sense card's recording is named by the sense ("close (adj)" is close_adj), never by the bare
  // word, whose recording may be the other sense; the program's own speech says what the card
  // transcribes.
  const text = speechText(card);
  const transcription = card.phon_n_am || card.phon_br || null;
  await playFirst(
    card.word,
    [
      () => asset(getPronunciationAudio(senseName(card))),
      async () => {
        if (transcription === null && text === null) return null;
        return asset(synthesizePronunciation(text ?? card.word, transcription, null));
      },
    ],
    () => text !== null && speak(text, 'en-US'),
  );
}

/** Lets the web view fetch a Chinese card's recording before it is played. */
export function preloadCardMedia(card: PronouncedCard): void {
  if (!isChinese(card)) return;
  const link = chineseLink(card);
  if (!link) return;
  const audio = new Audio();
  audio.preload = 'auto';
  audio.src = toHttps(link);
}
