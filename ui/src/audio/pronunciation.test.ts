import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { usePronunciationStore } from '../stores/pronunciationStore';
import { useSettingsStore } from '../stores/settingsStore';
import { installFakeShell, removeFakeShell, type FakeShell } from '../testing/fakeShell';
import { vocabCard } from '../testing/fixtures';
import { playPronunciation, preloadCardMedia, speak, toHttps } from './pronunciation';

/** An audio element whose playback the test settles: it resolves, rejects or reports a load error. */
class FakeAudio extends EventTarget {
  static made: FakeAudio[] = [];
  static playOutcome: 'play' | 'reject' | 'error' | 'pending' = 'play';
  private abort: ((error: DOMException) => void) | null = null;
  src: string;
  preload = '';
  paused = true;
  constructor(src = '') {
    super();
    this.src = src;
    FakeAudio.made.push(this);
  }
  play(): Promise<void> {
    if (FakeAudio.playOutcome === 'reject') return Promise.reject(new DOMException('denied', 'NotAllowedError'));
    // Starts only later; a pause first ends it as the web view does, in AbortError.
    if (FakeAudio.playOutcome === 'pending') return new Promise((_, reject) => (this.abort = reject));
    if (FakeAudio.playOutcome === 'error') this.dispatchEvent(new Event('error'));
    this.paused = false;
    return Promise.resolve();
  }
  pause(): void {
    this.paused = true;
    this.abort?.(new DOMException('interrupted by pause()', 'AbortError'));
  }
}

class FakeUtterance {
  lang = '';
  rate = 1;
  constructor(readonly text: string) {}
}

const spoken: FakeUtterance[] = [];
let voices: { lang: string }[] = [];
const synthesis = { cancel: vi.fn(), speak: vi.fn((u: FakeUtterance) => spoken.push(u)), getVoices: () => voices };
const flush = () => new Promise((resolve) => setTimeout(resolve, 0));
const english = (word: string) => vocabCard(1, { word });
const chinese = (extra: { us_audio?: string | null; uk_audio?: string | null }) =>
  vocabCard(2, { word: '你好', pinyin: 'nǐ hǎo', us_audio: null, uk_audio: null, ...extra });

let shell: FakeShell;

beforeEach(() => {
  shell = installFakeShell('overlay');
  FakeAudio.made = [];
  FakeAudio.playOutcome = 'play';
  spoken.length = 0;
  voices = [{ lang: 'en-US' }, { lang: 'zh_CN' }];
  synthesis.cancel.mockClear();
  usePronunciationStore.getState().setUnheardWord(null);
  vi.stubGlobal('Audio', FakeAudio);
  vi.stubGlobal('SpeechSynthesisUtterance', FakeUtterance);
  vi.stubGlobal('speechSynthesis', synthesis);
  useSettingsStore.getState().setAudioEnabled(true);
});

afterEach(() => {
  vi.unstubAllGlobals();
  removeFakeShell();
});

describe('English words', () => {
  it('plays the cached file through the asset protocol', async () => {
    shell.on('get_pronunciation_audio', () => '/home/bé an/.local/share/talmo/audio/v1/ice_cream.mp3');
    await playPronunciation(english('Ice cream'));
    expect(shell.calls).toEqual([{ command: 'get_pronunciation_audio', args: { word: 'Ice cream' } }]);
    expect(FakeAudio.made.map((a) => a.src)).toEqual([
      'asset://localhost/home/b%C3%A9%20an/.local/share/talmo/audio/v1/ice_cream.mp3',
    ]);
    expect(FakeAudio.made[0].paused).toBe(false);
    expect(spoken).toEqual([]);
  });

  it.each([
    ['no recording', () => null],
    ['a rejected call', () => {
      throw 'Command get_pronunciation_audio not found';
    }],
  ])('speaks the word after %s', async (_, reply) => {
    shell.on('get_pronunciation_audio', reply);
    await playPronunciation(english('hello'));
    expect(FakeAudio.made).toEqual([]);
    expect(spoken).toEqual([expect.objectContaining({ text: 'hello', lang: 'en-US', rate: 0.9 })]);
    expect(synthesis.cancel).toHaveBeenCalled();
  });

  it.each(['reject', 'error'] as const)('falls back to speech when playback ends in %s', async (outcome) => {
    shell.on('get_pronunciation_audio', () => '/data/audio/v1/hello.mp3');
    FakeAudio.playOutcome = outcome;
    await playPronunciation(english('hello'));
    await flush();
    expect(spoken.map((u) => [u.text, u.lang])).toEqual([['hello', 'en-US']]);
  });

  it('stops the recording still playing before the next', async () => {
    shell.on('get_pronunciation_audio', ({ word }) => `/data/audio/v1/${word}.mp3`);
    await playPronunciation(english('one'));
    await playPronunciation(english('two'));
    expect(FakeAudio.made.map((a) => a.paused)).toEqual([true, false]);
  });
});

describe('sense cards', () => {
  // A sense alone in its deck goes by its word, and its part of speech names the sense.
  const senseCards = [
    ['labelled', vocabCard(1, { word: 'tear (v)', pos: 'verb' })],
    ['alone in its deck', vocabCard(1, { word: 'tear', pos: 'verb' })],
  ] as const;

  it.each(senseCards)('asks the recording by the sense and never by the bare word (%s)', async (_, card) => {
    shell.on('get_pronunciation_audio', ({ word }) => `/data/audio/v1/${String(word)}.mp3`);
    await playPronunciation(card);
    expect(shell.calls).toEqual([{ command: 'get_pronunciation_audio', args: { word: 'tear (v)' } }]);
    expect(spoken).toEqual([]);
  });

  it.each(senseCards.flatMap(([kind, card]) => [
    [`${kind}, no recording`, card, null, undefined],
    [`${kind}, a recording that fails to play`, card, '/data/audio/v1/tear_v.mp3', 'error' as const],
  ] as const))('speaks its own text after %s', async (_, card, path, outcome) => {
    shell.on('get_pronunciation_audio', () => path);
    if (outcome) FakeAudio.playOutcome = outcome;
    await playPronunciation(card);
    await flush();
    expect(spoken.map((u) => [u.text, u.lang])).toEqual([['tare', 'en-US']]);
  });

  it.each([undefined, 'error' as const])('says nothing of a sense that has no text of its own (%s)', async (outcome) => {
    shell.on('get_pronunciation_audio', () => (outcome ? '/data/audio/v1/quiet_n.mp3' : null));
    if (outcome) FakeAudio.playOutcome = outcome;
    await playPronunciation(english('quiet (n)'));
    await flush();
    expect(spoken).toEqual([]);
  });
});

describe('Chinese words', () => {
  it.each([
    [{ us_audio: 'http://media.example/us.mp3', uk_audio: 'https://media.example/uk.mp3' }, 'https://media.example/us.mp3'],
    [{ uk_audio: 'https://media.example/uk.mp3' }, 'https://media.example/uk.mp3'],
  ])('plays the card link %#', async (links, src) => {
    await playPronunciation(chinese(links));
    expect(FakeAudio.made.map((a) => a.src)).toEqual([src]);
    expect(shell.calls).toEqual([]);
  });

  it('speaks a card without links in zh-CN', async () => {
    await playPronunciation(chinese({}));
    expect(spoken.map((u) => [u.text, u.lang])).toEqual([['你好', 'zh-CN']]);
  });

  it('preloads only Chinese cards with a link, whatever the audio setting', () => {
    useSettingsStore.getState().setAudioEnabled(false);
    preloadCardMedia(english('hello'));
    preloadCardMedia(chinese({}));
    preloadCardMedia(chinese({ us_audio: 'http://media.example/a.mp3' }));
    expect(FakeAudio.made.map((a) => [a.src, a.preload])).toEqual([['https://media.example/a.mp3', 'auto']]);
    expect(FakeAudio.made[0].paused).toBe(true);
  });
});

describe('silence', () => {
  it('plays, asks and speaks nothing while audio is off', async () => {
    useSettingsStore.getState().setAudioEnabled(false);
    shell.on('get_pronunciation_audio', () => '/data/audio/v1/hello.mp3');
    await playPronunciation(english('hello'));
    await playPronunciation(chinese({}));
    speak('hello');
    expect(shell.calls).toEqual([]);
    expect(FakeAudio.made).toEqual([]);
    expect(spoken).toEqual([]);
  });

  it('stays silent where the web view has no speech synthesis', async () => {
    vi.stubGlobal('speechSynthesis', undefined);
    shell.on('get_pronunciation_audio', () => null);
    await expect(playPronunciation(english('hello'))).resolves.toBeUndefined();
    expect(() => speak('hello')).not.toThrow();
  });
});

describe("the program's own speech", () => {
  const made = (file: string) => `asset://localhost/data/audio/speech/${file}`;
  const synthesized = () => shell.calls.filter((call) => call.command === 'synthesize_pronunciation').map((call) => call.args);

  // The word goes along for a card without a transcription, as the web voice would say it.
  it.each([
    ['its American transcription', { word: 'close (adj)', pos: 'adjective', phon_br: '/kləʊs/', phon_n_am: '/kloʊs/' }, ['close', '/kloʊs/']],
    ['its British one when that is all it has', { word: 'record (v)', pos: 'verb', phon_br: '/rɪˈkɔːd/' }, ['record (v)', '/rɪˈkɔːd/']],
    ['its word when it has none', { word: 'wharf' }, ['wharf', null]],
    ['its own text when a sense has none', { word: 'tear (v)', pos: 'verb' }, ['tare', null]],
  ])('says an English card without a recording from %s', async (_, fields, [word, transcription]) => {
    shell.on('get_pronunciation_audio', () => null);
    shell.on('synthesize_pronunciation', () => '/data/audio/speech/a.wav');
    await playPronunciation(vocabCard(1, fields));
    expect(synthesized()).toEqual([{ word, transcription, pinyin: null }]);
    expect(FakeAudio.made.map((a) => [a.src, a.paused])).toEqual([[made('a.wav'), false]]);
    expect(spoken).toEqual([]);
  });

  it.each([
    ['without a link', {}, []],
    ['whose link fails to play', { us_audio: 'https://media.example/gone.mp3' }, ['https://media.example/gone.mp3']],
  ])('says a Chinese card %s from its pinyin', async (_, links, tried) => {
    shell.on('synthesize_pronunciation', () => '/data/audio/speech/b.wav');
    if (tried.length > 0) {
      FakeAudio.playOutcome = 'error';
      shell.on('synthesize_pronunciation', () => {
        FakeAudio.playOutcome = 'play';
        return '/data/audio/speech/b.wav';
      });
    }
    await playPronunciation(chinese(links));
    expect(synthesized()).toEqual([{ word: '你好', transcription: null, pinyin: 'nǐ hǎo' }]);
    expect(FakeAudio.made.map((a) => a.src)).toEqual([...tried, made('b.wav')]);
    expect(spoken).toEqual([]);
  });

  it('leaves a sense with neither transcription nor text of its own to the notice, unsaid', async () => {
    shell.on('get_pronunciation_audio', () => null);
    shell.on('synthesize_pronunciation', () => '/data/audio/speech/c.wav');
    await playPronunciation(english('quiet (n)'));
    expect(synthesized()).toEqual([]);
    expect(usePronunciationStore.getState().unheardWord).toBe('quiet (n)');
  });
});

describe('a word nothing can say', () => {
  it.each([
    ['English, no voice', english('hello'), [], 'hello'],
    ['English, voices of another language only', english('hello'), [{ lang: 'zh-CN' }], 'hello'],
    ['Chinese, no voice', chinese({}), [], '你好'],
    ['English, a voice', english('hello'), [{ lang: 'en-GB' }], null],
    ['Chinese, a voice', chinese({}), [{ lang: 'zh-CN' }], null],
  ])('is noted unheard only where nothing speaks it (%s)', async (_, card, offered, unheard) => {
    voices = offered;
    shell.on('get_pronunciation_audio', () => null);
    shell.on('synthesize_pronunciation', () => null);
    await playPronunciation(card);
    expect(usePronunciationStore.getState().unheardWord).toBe(unheard);
    expect(spoken.map((u) => u.text)).toEqual(unheard === null ? [card.word] : []);
  });

  it('is not noted when its sound gave way to a later one', async () => {
    voices = [];
    shell.on('get_pronunciation_audio', () => null);
    shell.on('synthesize_pronunciation', () => '/data/audio/speech/e.wav');
    FakeAudio.playOutcome = 'pending';
    const first = playPronunciation(english('hello'));
    await vi.waitFor(() => expect(FakeAudio.made).toHaveLength(1));
    FakeAudio.playOutcome = 'play';
    await playPronunciation(english('hello'));
    await first;
    expect(FakeAudio.made.map((a) => a.paused)).toEqual([true, false]);
    expect(usePronunciationStore.getState().unheardWord).toBeNull();
  });

  it('is noted when its made file fails to play too, and forgotten at the next attempt', async () => {
    voices = [];
    shell.on('get_pronunciation_audio', () => null);
    shell.on('synthesize_pronunciation', () => '/data/audio/speech/d.wav');
    FakeAudio.playOutcome = 'reject';
    await playPronunciation(english('hello'));
    expect(usePronunciationStore.getState().unheardWord).toBe('hello');
    FakeAudio.playOutcome = 'play';
    await playPronunciation(english('hello'));
    expect(usePronunciationStore.getState().unheardWord).toBeNull();
  });
});

it.each([
  ['http://a.example/x.mp3', 'https://a.example/x.mp3'],
  ['https://a.example/x.mp3', 'https://a.example/x.mp3'],
  ['HTTP://a.example/x.mp3', 'HTTP://a.example/x.mp3'],
  ['//a.example/x.mp3', '//a.example/x.mp3'],
])('toHttps(%s)', (url, expected) => {
  expect(toHttps(url)).toBe(expected);
});
