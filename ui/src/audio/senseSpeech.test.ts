/// <reference types="node" />
// The speech texts checked against the engine itself: espeak-ng's phonemes (-x) of each text, in
// the voice the utterance asks for, must be the sense's own sound, as its card transcribes it; and
// every sense card of the deck lists has such a text or is left silent on purpose.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { bareWord } from '../vocab/bareWord';
import { speechText } from './senseSpeech';

const DATA = join(__dirname, '../../../data');

/** Every sense card of the English deck lists: its labelled word and its card's transcription. */
function listedSenses(): [string, string][] {
  return ['oxford.json', 'toeic_bands.json', 'topic_decks.json']
    .flatMap((list) => JSON.parse(readFileSync(join(DATA, list), 'utf8')) as { word: string; phon_br: string }[])
    .filter(({ word }) => bareWord(word) !== word)
    .map(({ word, phon_br }) => [word, phon_br]);
}

/** The engine's phonemes for each text, in one run of espeak-ng (a paragraph per text). */
function phonemes(texts: string[]): string[] {
  const output = execFileSync('espeak-ng', ['-q', '-x', '-v', 'en-us', '--stdin'], { input: texts.join('\n\n') });
  return output.toString().trim().split(/\n+/).map((line) => line.trim());
}

// The engine starts once per call, slowly on a busy machine.
const ENGINE_TIME = 30_000;

// sense, its card's transcription, espeak-ng's phonemes for that sound
const SENSES: [string, string, string][] = [
  ['advocate (v)', '/ˈædvəkeɪt/', "'adv@k,eIt"],
  ['attribute (v)', '/əˈtrɪbjuːt/', "tU a#tr'Ibju:t"],
  ['bear (n)', '/beə/', "b'e@"],
  ['close (adj)', '/kləʊs/', "kl'oUs"],
  ['conduct (n)', '/ˈkɒndʌkt/', "k'0ndVkt"],
  ['content (n)', '/ˈkɒntent/', "k'0ntEnt"],
  ['contest (n)', '/ˈkɒntest/', "k'0nt2Est"],
  ['convict (n)', '/ˈkɒnvɪkt/', "k'0nvIkt"],
  ['decrease (n)', '/ˈdiːkriːs/', "d'i:kri:s"],
  ['decrease (v)', '/dɪˈkriːs/', "dI#kr'i:s"],
  ['download (n)', '/ˈdaʊnləʊd/', "d'aUnloUd"],
  ['downstairs (adv)', '/ˌdaʊnˈsteəz/', "d,aUnst'e@z"],
  ['elaborate (v)', '/ɪˈlæbəreɪt/', "I#l'ab3r,eIt"],
  ['escort (n)', '/ˈeskɔːt/', "'EskO@t"],
  ['excuse (v)', '/ɪkˈskjuːz/', "Ekskj'u:z"],
  ['experiment (n)', '/ɪkˈsperɪmənt/', "Eksp'ErIm@nt"],
  ['export (n)', '/ˈekspɔːt/', "'Ekspo@t"],
  ['extract (n)', '/ˈekstrækt/', "'Ekstrakt"],
  ['graduate (v)', '/ˈɡrædʒueɪt/', "gr'adZu:,eIt"],
  ['implement (n)', '/ˈɪmplɪmənt/', "'ImplIm@nt"],
  ['insert (n)', '/ˈɪnsɜːt/', "'Ins3:t"],
  ['inside (adj)', '/ˈɪnsaɪd/', "'InsaId"],
  ['intern (v)', '/ˈɪntɜːn/', "'Int3:n"],
  ['May (n)', '/meɪ/', "m'eI"],
  ['Miss (n)', '/mɪs/', "m'Is"],
  ['miss (v)', '/mɪs/', "m'Is"],
  ['nearby (adj)', '/ˈnɪəbaɪ/', "n'i@3baI"],
  ['nearby (adv)', '/ˌnɪəˈbaɪ/', "ni@3b'aI"],
  ['overhead (adj)', '/ˈəʊvəhed/', "'oUv3h,Ed"],
  ['overhead (adv)', '/ˌəʊvəˈhed/', ",oUv3h'Ed"],
  ['overnight (adj)', '/ˈəʊvənaɪt/', "'oUv3n,aIt"],
  ['overnight (adv)', '/ˌəʊvəˈnaɪt/', ",oUv3n'aIt"],
  ['perfect (adj)', '/ˈpɜːfɪkt/', "p'3:fEkt"],
  ['progress (n)', '/ˈprəʊɡres/', "pr'0grEs"],
  ['project (n)', '/ˈprɒdʒekt/', "pr'0dZEkt"],
  ['project (v)', '/prəˈdʒekt/', "pr@dZ'Ekt"],
  ['recall (v)', '/rɪˈkɔːl/', "rI#k'O:l"],
  ['refuse (n)', '/ˈrefjuːs/', "r'Efju:s"],
  ['refuse (v)', '/rɪˈfjuːz/', "rI#fj'u:z"],
  ['tear (v)', '/teə/', "t'e@"],
  ['torment (n)', '/ˈtɔːment/', "t'o@mEnt"],
  ['transfer (v)', '/trænsˈfɜː/', "transf'3:"],
  ['underground (adv)', '/ˌʌndəˈɡraʊnd/', ",Vnd3gr'aUnd"],
  ['update (v)', '/ˌʌpˈdeɪt/', ",Vpd'eIt"],
  ['upgrade (n)', '/ˈʌpɡreɪd/', "'VpgreId"],
  ['upgrade (v)', '/ʌpˈɡreɪd/', "Vpgr'eId"],
  ['upset (adj)', '/ʌpˈset/', "Vps'Et"],
  ['upstairs (n)', '/ˌʌpˈsteəz/', "Vpst'e@z"],
  ['worldwide (adj)', '/ˈwɜːldwaɪd/', "w'3:ldwaId"],
];

// Sense cards left silent: no spelling tried makes the engine say them in their own sound.
const SILENT = [
  'outside (adj)', // /ˈaʊtsaɪd/: every spelling keeping its sounds is stressed on "side", as the adverb
  'underline (n)', // /ˈʌndəlaɪn/: every spelling keeping its sounds is stressed on "line", as the verb
];

describe('a sense card is spoken in its own sound', () => {
  it('by every sense card of the lists, or by none where it is left silent on purpose', () => {
    const listed = listedSenses();
    const table = new Map(SENSES.map(([sense, transcription]) => [sense, transcription]));
    const unheard = listed.filter(([sense]) => !table.has(sense) && !SILENT.includes(sense));
    expect(unheard).toEqual([]);
    const otherSound = listed.filter(([sense, sound]) => table.has(sense) && table.get(sense) !== sound);
    expect(otherSound).toEqual([]);
    const listedWords = new Set(listed.map(([sense]) => sense));
    expect(SILENT.filter((sense) => !listedWords.has(sense) || speechText(sense) !== null)).toEqual([]);
  });

  it('by every sense of the table', () => {
    const texts = SENSES.map(([sense]) => speechText(sense) ?? '');
    const heard = phonemes(texts);
    expect(SENSES.map(([sense, transcription], i) => [sense, transcription, heard[i]])).toEqual(SENSES);
  }, ENGINE_TIME);

  // The engine reads these bare words in the other sense: the bare word would say the wrong one.
  it('where the bare word sounds as the other sense', () => {
    const senses = ['excuse (v)', 'tear (v)', 'refuse (n)', 'decrease (v)'];
    const bare = phonemes(senses.map((sense) => sense.replace(/ \(.*\)$/, '')));
    expect(bare).toEqual(["Ekskj'u:s", "t'i@3", "rI#fj'u:z", "d'i:kri:s"]);
    const own = phonemes(senses.map((sense) => speechText(sense) ?? ''));
    own.forEach((sound, i) => expect(sound).not.toBe(bare[i]));
  }, ENGINE_TIME);
});

it.each([
  ['hello', 'hello'],
  ['ice cream', 'ice cream'],
  ['quiet (n)', null],
])('speechText(%s)', (word, text) => {
  expect(speechText(word)).toBe(text);
});
