/// <reference types="node" />
// The speech texts checked against the engine itself: espeak-ng's phonemes (-x) of each text, in
// the voice the utterance asks for, must be the sense's own sound, as its card transcribes it; and
// every sense card of the deck lists, labelled or alone in its deck under its word, has such a text.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { bareWord, withSenseLabel } from '../vocab/bareWord';
import { senseName, speechText } from './senseSpeech';

const DATA = join(__dirname, '../../../data');

interface ListedCard {
  word: string;
  pos: string | null;
  phon_br: string;
}

/**
 * Every sense card of the English deck lists: its sense as the lists label it, its card and its
 * transcription. A card alone in its deck under its word is one where its word and part of speech
 * name a labelled card of another deck ("tear", the verb, beside "tear (v)").
 */
function listedSenses(): [string, ListedCard][] {
  const cards = [['oxford.json', 'type'], ['toeic_bands.json', 'pos'], ['topic_decks.json', 'type']]
    .flatMap(([list, pos]) => (JSON.parse(readFileSync(join(DATA, list), 'utf8')) as Record<string, string>[])
      .map((entry) => ({ word: entry.word, pos: entry[pos], phon_br: entry.phon_br })));
  const labelled = new Set(cards.map(({ word }) => word).filter((word) => bareWord(word) !== word));
  return cards.flatMap((card): [string, ListedCard][] => {
    if (labelled.has(card.word)) return [[card.word, card]];
    const sense = withSenseLabel(card.word, card.pos);
    return sense !== null && labelled.has(sense) ? [[sense, card]] : [];
  });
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
  ['award (v)', '/əˈwɔːd/', "a#w'O@d"],
  ['bear (n)', '/beə/', "b'e@"],
  ['bill (v)', '/bɪl/', "b'Il"],
  ['book (v)', '/bʊk/', "b'Uk"],
  ['call (v)', '/kɔːl/', "k'O:l"],
  ['check (v)', '/tʃek/', "tS'Ek"],
  ['close (adj)', '/kləʊs/', "kl'oUs"],
  ['conduct (n)', '/ˈkɒndʌkt/', "k'0ndVkt"],
  ['content (n)', '/ˈkɒntent/', "k'0ntEnt"],
  ['contest (n)', '/ˈkɒntest/', "k'0nt2Est"],
  ['control (v)', '/kənˈtrəʊl/', "k@ntr'oUl"],
  ['counter (v)', '/ˈkaʊntə/', "k'aUnt3"],
  ['convict (n)', '/ˈkɒnvɪkt/', "k'0nvIkt"],
  ['cover (v)', '/ˈkʌvə/', "k'Vv3"],
  ['deal (v)', '/diːl/', "d'i:l"],
  ['decrease (n)', '/ˈdiːkriːs/', "d'i:kri:s"],
  ['decrease (v)', '/dɪˈkriːs/', "dI#kr'i:s"],
  ['design (v)', '/dɪˈzaɪn/', "dI2z'aIn"],
  ['download (n)', '/ˈdaʊnləʊd/', "d'aUnloUd"],
  ['downstairs (adv)', '/ˌdaʊnˈsteəz/', "d,aUnst'e@z"],
  ['drive (v)', '/draɪv/', "dr'aIv"],
  ['elaborate (v)', '/ɪˈlæbəreɪt/', "I#l'ab3r,eIt"],
  ['email (v)', '/ˈiːmeɪl/', "'i:meIl"],
  ['end (v)', '/end/', "'End"],
  ['escort (n)', '/ˈeskɔːt/', "'EskO@t"],
  ['excuse (v)', '/ɪkˈskjuːz/', "Ekskj'u:z"],
  ['experience (v)', '/ɪkˈspɪəriəns/', "Eksp'i@rI2;@ns"],
  ['experiment (n)', '/ɪkˈsperɪmənt/', "Eksp'ErIm@nt"],
  ['export (n)', '/ˈekspɔːt/', "'Ekspo@t"],
  ['extract (n)', '/ˈekstrækt/', "'Ekstrakt"],
  ['fix (v)', '/fɪks/', "f'Iks"],
  ['form (v)', '/fɔːm/', "f'O@m"],
  ['graduate (v)', '/ˈɡrædʒueɪt/', "gr'adZu:,eIt"],
  ['hold (v)', '/həʊld/', "h'oUld"],
  ['hope (v)', '/həʊp/', "h'oUp"],
  ['implement (n)', '/ˈɪmplɪmənt/', "'ImplIm@nt"],
  ['insert (n)', '/ˈɪnsɜːt/', "'Ins3:t"],
  ['inside (adj)', '/ˈɪnsaɪd/', "'InsaId"],
  ['intern (v)', '/ˈɪntɜːn/', "'Int3:n"],
  ['interview (v)', '/ˈɪntəvjuː/', "'Int3vj,u:"],
  ['market (v)', '/ˈmɑːkɪt/', "m'A@kIt"],
  ['May (n)', '/meɪ/', "m'eI"],
  ['mention (v)', '/ˈmenʃən/', "m'EnS@n"],
  ['Miss (n)', '/mɪs/', "m'Is"],
  ['miss (v)', '/mɪs/', "m'Is"],
  ['move (v)', '/muːv/', "m'u:v"],
  ['name (v)', '/neɪm/', "n'eIm"],
  ['nearby (adj)', '/ˈnɪəbaɪ/', "n'i@3baI"],
  ['nearby (adv)', '/ˌnɪəˈbaɪ/', "ni@3b'aI"],
  ['need (v)', '/niːd/', "n'i:d"],
  ['order (v)', '/ˈɔːdə/', "'O@d3"],
  ['outside (adj)', '/ˈaʊtsaɪd/', "'aUtsaId"],
  ['overhead (adj)', '/ˈəʊvəhed/', "'oUv3h,Ed"],
  ['overhead (adv)', '/ˌəʊvəˈhed/', ",oUv3h'Ed"],
  ['overnight (adj)', '/ˈəʊvənaɪt/', "'oUv3n,aIt"],
  ['overnight (adv)', '/ˌəʊvəˈnaɪt/', ",oUv3n'aIt"],
  ['park (v)', '/pɑːk/', "p'A@k"],
  ['perfect (adj)', '/ˈpɜːfɪkt/', "p'3:fEkt"],
  ['plan (v)', '/plæn/', "pl'an"],
  ['post (v)', '/pəʊst/', "p'oUst"],
  ['progress (n)', '/ˈprəʊɡres/', "pr'0grEs"],
  ['project (n)', '/ˈprɒdʒekt/', "pr'0dZEkt"],
  ['project (v)', '/prəˈdʒekt/', "pr@dZ'Ekt"],
  ['promise (v)', '/ˈprɒmɪs/', "pr'0mIs"],
  ['recall (v)', '/rɪˈkɔːl/', "rI#k'O:l"],
  ['refuse (n)', '/ˈrefjuːs/', "r'Efju:s"],
  ['refuse (v)', '/rɪˈfjuːz/', "rI#fj'u:z"],
  ['release (v)', '/rɪˈliːs/', "rI#l'i:s"],
  ['report (v)', '/rɪˈpɔːt/', "rI#p'o@t"],
  ['search (v)', '/sɜːtʃ/', "s'3:tS"],
  ['shop (v)', '/ʃɒp/', "S'0p"],
  ['sign (v)', '/saɪn/', "s'aIn"],
  ['support (v)', '/səˈpɔːt/', "s@p'o@t"],
  ['tear (v)', '/teə/', "t'e@"],
  ['telephone (v)', '/ˈtelɪfəʊn/', "t'ElI#f,oUn"],
  ['torment (n)', '/ˈtɔːment/', "t'o@mEnt"],
  ['tour (v)', '/tʊə/', "t'U@"],
  ['train (v)', '/treɪn/', "tr'eIn"],
  ['transfer (v)', '/trænsˈfɜː/', "transf'3:"],
  ['try (v)', '/traɪ/', "tr'aI"],
  ['type (v)', '/taɪp/', "t2'aIp"],
  ['underground (adv)', '/ˌʌndəˈɡraʊnd/', ",Vnd3gr'aUnd"],
  ['underline (n)', '/ˈʌndəlaɪn/', "'Vnd3l,aIn"],
  ['update (v)', '/ˌʌpˈdeɪt/', ",Vpd'eIt"],
  ['upgrade (n)', '/ˈʌpɡreɪd/', "'VpgreId"],
  ['upgrade (v)', '/ʌpˈɡreɪd/', "Vpgr'eId"],
  ['upset (adj)', '/ʌpˈset/', "Vps'Et"],
  ['upstairs (n)', '/ˌʌpˈsteəz/', "Vpst'e@z"],
  ['worldwide (adj)', '/ˈwɜːldwaɪd/', "w'3:ldwaId"],
  ['worry (v)', '/ˈwʌri/', "w'Vri"],
];

describe('a sense card is spoken in its own sound', () => {
  it('by every sense card of the lists, which its card names', () => {
    const listed = listedSenses();
    const table = new Map(SENSES.map(([sense, transcription]) => [sense, transcription]));
    expect(listed.filter(([sense]) => !table.has(sense)).map(([sense]) => sense)).toEqual([]);
    const otherSound = listed.filter(([sense, card]) => table.has(sense) && table.get(sense) !== card.phon_br);
    expect(otherSound).toEqual([]);
    expect(listed.filter(([sense, card]) => senseName(card) !== sense)).toEqual([]);
    expect(listed.filter(([sense, card]) => sense !== card.word).length).toBeGreaterThanOrEqual(13);
  });

  it('by every sense of the table', () => {
    const texts = SENSES.map(([sense]) => speechText({ word: sense }) ?? '');
    const heard = phonemes(texts);
    expect(SENSES.map(([sense, transcription], i) => [sense, transcription, heard[i]])).toEqual(SENSES);
  }, ENGINE_TIME);

  // The engine reads these bare words in the other sense: the bare word would say the wrong one.
  it('where the bare word sounds as the other sense', () => {
    const senses = ['excuse (v)', 'tear (v)', 'refuse (n)', 'decrease (v)'];
    const bare = phonemes(senses.map((sense) => sense.replace(/ \(.*\)$/, '')));
    expect(bare).toEqual(["Ekskj'u:s", "t'i@3", "rI#fj'u:z", "d'i:kri:s"]);
    const own = phonemes(senses.map((sense) => speechText({ word: sense }) ?? ''));
    own.forEach((sound, i) => expect(sound).not.toBe(bare[i]));
  }, ENGINE_TIME);
});

it.each([
  [{ word: 'hello', pos: 'noun' }, 'hello', 'hello'],
  [{ word: 'ice cream' }, 'ice cream', 'ice cream'],
  [{ word: 'quiet (n)' }, 'quiet (n)', null],
  // A sense alone in its deck under its word is named by its part of speech.
  [{ word: 'tear', pos: 'verb' }, 'tear (v)', 'tare'],
  [{ word: 'tear', pos: 'noun' }, 'tear', 'tear'],
  [{ word: 'tear', pos: 'noun, verb' }, 'tear', 'tear'],
])('%o is named %s and spoken as %s', (card, name, text) => {
  expect(senseName(card)).toBe(name);
  expect(speechText(card)).toBe(text);
});
