// Pronunciation playback: English words from the back end's cached recordings, Chinese words from
// the card's own audio link, and the web view's speech synthesis when neither plays.
import { getPronunciationAudio } from '../ipc/commands';
import type { CardDetails } from '../ipc/records';
import { convertFileSrc } from '../ipc/shell';
import { useSettingsStore } from '../stores/settingsStore';
import { senseName, speechText, type SpokenCard } from './senseSpeech';

/** The fields of a card record that playback reads. */
export type PronouncedCard = Pick<CardDetails, 'pinyin' | 'us_audio' | 'uk_audio'> & SpokenCard;

/** The audio element now playing, or null. */
let current: HTMLAudioElement | null = null;

const audioEnabled = () => useSettingsStore.getState().audioEnabled;

export function speak(text: string, lang = 'en-US'): void {
  if (!audioEnabled()) return;
  const synthesis = typeof window !== 'undefined' ? window.speechSynthesis : undefined;
  if (!synthesis || typeof SpeechSynthesisUtterance === 'undefined') return;
  synthesis.cancel();
  const utterance = new SpeechSynthesisUtterance(text);
  utterance.lang = lang;
  utterance.rate = 0.9;
  synthesis.speak(utterance);
}

export function toHttps(url: string): string {
  return url.startsWith('http://') ? `https://${url.slice('http://'.length)}` : url;
}

/** Plays `src`, falling back to speaking `text` (none: silence) when it cannot play. */
function playSrc(src: string, text: string | null, lang: string): void {
  current?.pause();
  current = null;
  const audio = new Audio(src);
  current = audio;
  const fallBack = () => {
    if (current === audio) current = null;
    if (text !== null) speak(text, lang);
  };
  audio.addEventListener('error', fallBack, { once: true });
  audio.play().catch(fallBack);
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
    if (link) playSrc(toHttps(link), card.word, 'zh-CN');
    else speak(card.word, 'zh-CN');
    return;
  }
  // A sense card's recording is named by the sense ("close (adj)" is close_adj), never by the bare
  // word, whose recording may be the other sense.
  const path = await getPronunciationAudio(senseName(card)).catch(() => null);
  const text = speechText(card);
  if (path !== null) playSrc(convertFileSrc(path), text, 'en-US');
  else if (text !== null) speak(text, 'en-US');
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
