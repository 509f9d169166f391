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
  ['above (adj)', '/əˈbʌv/', "@b'Vv"],
  ['account (v)', '/əˈkaʊnt/', "a#k'aUnt"],
  ['act (v)', '/ækt/', "'akt"],
  ['address (v)', '/əˈdres/', "a#dr'Es"],
  ['advocate (v)', '/ˈædvəkeɪt/', "'adv@k,eIt"],
  ['after (adv)', '/ˈɑːftə/', "'aaft3"],
  ['all (adv)', '/ɔːl/', "'O:l"],
  ['alone (adj)', '/əˈləʊn/', "a#l'oUn"],
  ['arm (v)', '/ɑːm/', "'A@m"],
  ['around (adv)', '/əˈraʊnd/', "3r'aUnd"],
  ['attempt (v)', '/əˈtempt/', "a#t'Empt"],
  ['attribute (v)', '/əˈtrɪbjuːt/', "tU a#tr'Ibju:t"],
  ['award (v)', '/əˈwɔːd/', "a#w'O@d"],
  ['back (adj)', '/bæk/', "b'ak"],
  ['back (v)', '/bæk/', "b'ak"],
  ['bank (v)', '/bæŋk/', "b'aNk"],
  ['bar (v)', '/bɑː/', "b'A@"],
  ['barbecue (v)', '/ˈbɑːbɪkjuː/', "b'A@bI2kj,u:"],
  ['base (v)', '/beɪs/', "b'eIs"],
  ['bear (n)', '/beə/', "b'e@"],
  ['bill (v)', '/bɪl/', "b'Il"],
  ['block (v)', '/blɒk/', "bl'0k"],
  ['board (v)', '/bɔːd/', "b'o@d"],
  ['book (v)', '/bʊk/', "b'Uk"],
  ['bowl (v)', '/bəʊl/', "b'oUl"],
  ['branch (v)', '/brɑːntʃ/', "br'aantS"],
  ['break (n)', '/breɪk/', "br'eIk"],
  ['call (v)', '/kɔːl/', "k'O:l"],
  ['camp (v)', '/kæmp/', "k'amp"],
  ['can (n)', '/kæn/', "k'an"],
  ['care (v)', '/keə/', "k'e@"],
  ['check (v)', '/tʃek/', "tS'Ek"],
  ['claim (n)', '/kleɪm/', "kl'eIm"],
  ['clear (v)', '/klɪə/', "kl'i@3"],
  ['close (adj)', '/kləʊs/', "kl'oUs"],
  ['coast (v)', '/kəʊst/', "k'oUst"],
  ['complete (v)', '/kəmˈpliːt/', "k@mpl'i:t"],
  ['conduct (n)', '/ˈkɒndʌkt/', "k'0ndVkt"],
  ['content (n)', '/ˈkɒntent/', "k'0ntEnt"],
  ['contest (n)', '/ˈkɒntest/', "k'0nt2Est"],
  ['control (v)', '/kənˈtrəʊl/', "k@ntr'oUl"],
  ['convict (n)', '/ˈkɒnvɪkt/', "k'0nvIkt"],
  ['counter (v)', '/ˈkaʊntə/', "k'aUnt3"],
  ['cover (v)', '/ˈkʌvə/', "k'Vv3"],
  ['cream (adj)', '/kriːm/', "kr'i:m"],
  ['cut (n)', '/kʌt/', "k'Vt"],
  ['date (v)', '/deɪt/', "d'eIt"],
  ['deal (v)', '/diːl/', "d'i:l"],
  ['decrease (n)', '/ˈdiːkriːs/', "d'i:kri:s"],
  ['decrease (v)', '/dɪˈkriːs/', "dI#kr'i:s"],
  ['deep (adj)', '/diːp/', "d'i:p"],
  ['design (v)', '/dɪˈzaɪn/', "dI2z'aIn"],
  ['direct (v)', '/daɪˈrekt/', "dI#r'Ekt"],
  ['dislike (v)', '/dɪsˈlaɪk/', "dI2sl'aIk"],
  ['download (n)', '/ˈdaʊnləʊd/', "d'aUnloUd"],
  ['downstairs (adv)', '/ˌdaʊnˈsteəz/', "d,aUnst'e@z"],
  ['draw (n)', '/drɔː/', "dr'O:"],
  ['dream (v)', '/driːm/', "dr'i:m"],
  ['dress (v)', '/dres/', "dr'Es"],
  ['drill (v)', '/drɪl/', "dr'Il"],
  ['drive (v)', '/draɪv/', "dr'aIv"],
  ['drop (n)', '/drɒp/', "dr'0p"],
  ['early (adj)', '/ˈɜːli/', "'3:li"],
  ['elaborate (v)', '/ɪˈlæbəreɪt/', "I#l'ab3r,eIt"],
  ['email (v)', '/ˈiːmeɪl/', "'i:meIl"],
  ['end (v)', '/end/', "'End"],
  ['escort (n)', '/ˈeskɔːt/', "'EskO@t"],
  ['even (adj)', '/ˈiːvən/', "'i:v@n"],
  ['excuse (v)', '/ɪkˈskjuːz/', "Ekskj'u:z"],
  ['exercise (n)', '/ˈeksəsaɪz/', "'Eks3s,aIz"],
  ['experience (v)', '/ɪkˈspɪəriəns/', "Eksp'i@rI2;@ns"],
  ['experiment (n)', '/ɪkˈsperɪmənt/', "Eksp'ErIm@nt"],
  ['export (n)', '/ˈekspɔːt/', "'Ekspo@t"],
  ['express (v)', '/ɪkˈspres/', "Ekspr'Es"],
  ['extract (n)', '/ˈekstrækt/', "'Ekstrakt"],
  ['fall (n)', '/fɔːl/', "f'O:l"],
  ['feed (v)', '/fiːd/', "f'i:d"],
  ['feel (n)', '/fiːl/', "f'i:l"],
  ['fight (v)', '/faɪt/', "f'aIt"],
  ['film (v)', '/fɪlm/', "f'Ilm"],
  ['fine (n)', '/faɪn/', "f'aIn"],
  ['fish (v)', '/fɪʃ/', "f'IS"],
  ['fix (v)', '/fɪks/', "f'Iks"],
  ['flat (adj)', '/flæt/', "fl'at"],
  ['float (v)', '/fləʊt/', "fl'oUt"],
  ['flood (v)', '/flʌd/', "fl'Vd"],
  ['form (v)', '/fɔːm/', "f'O@m"],
  ['free (adv)', '/friː/', "fr'i:"],
  ['front (n)', '/frʌnt/', "fr'Vnt"],
  ['function (n)', '/ˈfʌŋkʃən/', "f'VNkS@n"],
  ['further (adv)', '/ˈfɜːðə/', "f'3:D3"],
  ['future (adj)', '/ˈfjuːtʃə/', "fj'u:tS3"],
  ['go (n)', '/ɡəʊ/', "g'oU"],
  ['graduate (v)', '/ˈɡrædʒueɪt/', "gr'adZu:,eIt"],
  ['green (n)', '/ɡriːn/', "gr'i:n"],
  ['group (v)', '/ɡruːp/', "gr'u:p"],
  ['guess (n)', '/ɡes/', "g'Es"],
  ['half (adv)', '/hɑːf/', "h'af"],
  ['head (v)', '/hed/', "h'Ed"],
  ['help (n)', '/help/', "h'Elp"],
  ['high (adv)', '/haɪ/', "h'aI"],
  ['hit (n)', '/hɪt/', "h'It"],
  ['hold (v)', '/həʊld/', "h'oUld"],
  ['home (adv)', '/həʊm/', "h'oUm"],
  ['hope (v)', '/həʊp/', "h'oUp"],
  ['human (n)', '/ˈhjuːmən/', "hj'u:m@n"],
  ['implement (n)', '/ˈɪmplɪmənt/', "'ImplIm@nt"],
  ['in (adv)', '/ɪn/', "'In"],
  ['increase (n)', '/ˈɪnkriːs/', "'INkri:s"],
  ['initial (adj)', '/ɪˈnɪʃəl/', "In'IS@L"],
  ['insert (n)', '/ˈɪnsɜːt/', "'Ins3:t"],
  ['inside (adj)', '/ˈɪnsaɪd/', "'InsaId"],
  ['inside (adv)', '/ɪnˈsaɪd/', "Ins'aId"],
  ['institute (v)', '/ˈɪnstɪtjuːt/', "'InstI2t,u:t"],
  ['interest (v)', '/ˈɪntrɪst/', "'IntrEst"],
  ['intern (v)', '/ˈɪntɜːn/', "'Int3:n"],
  ['interview (v)', '/ˈɪntəvjuː/', "'Int3vj,u:"],
  ['judge (n)', '/dʒʌdʒ/', "dZ'VdZ"],
  ['kid (v)', '/kɪd/', "k'Id"],
  ['kind (adj)', '/kaɪnd/', "k'aInd"],
  ['land (n)', '/lænd/', "l'and"],
  ['last (adv)', '/lɑːst/', "l'aast"],
  ['last (v)', '/lɑːst/', "l'aast"],
  ['laugh (n)', '/lɑːf/', "l'aaf"],
  ['lead (adj)', '/liːd/', "l'i:d"],
  ['lead (v)', '/liːd/', "l'i:d"],
  ['least (adv)', '/liːst/', "l'i:st"],
  ['leave (n)', '/liːv/', "l'i:v"],
  ['level (adj)', '/ˈlevəl/', "l'Ev@L"],
  ['lie (n)', '/laɪ/', "l'aI"],
  ['light (v)', '/laɪt/', "l'aIt"],
  ['live (adj)', '/laɪv/', "l'aIv"],
  ['long (adv)', '/lɒŋ/', "l'O2N"],
  ['lot (n)', '/lɒt/', "l'0t"],
  ['mail (v)', '/meɪl/', "m'eIl"],
  ['male (adj)', '/meɪl/', "m'eIl"],
  ['market (v)', '/ˈmɑːkɪt/', "m'A@kIt"],
  ['match (v)', '/mætʃ/', "m'atS"],
  ['matter (v)', '/ˈmætə/', "m'at#3"],
  ['May (n)', '/meɪ/', "m'eI"],
  ['mean (adj)', '/miːn/', "m'i:n"],
  ['mention (v)', '/ˈmenʃən/', "m'EnS@n"],
  ['middle (n)', '/ˈmɪdəl/', "m'Id@L"],
  ['Miss (n)', '/mɪs/', "m'Is"],
  ['miss (v)', '/mɪs/', "m'Is"],
  ['mobile (adj)', '/ˈməʊbaɪl/', "m'oUb@L"],
  ['model (adj)', '/ˈmɒdəl/', "m'0d@L"],
  ['model (v)', '/ˈmɒdəl/', "m'0d@L"],
  ['moral (adj)', '/ˈmɒrəl/', "m'O:r@L"],
  ['more (adv)', '/mɔː/', "m'o@"],
  ['most (adv)', '/məʊst/', "m'oUst"],
  ['move (v)', '/muːv/', "m'u:v"],
  ['murder (v)', '/ˈmɜːdə/', "m'3:d3"],
  ['name (v)', '/neɪm/', "n'eIm"],
  ['near (adj)', '/nɪə/', "n'i@3"],
  ['near (adv)', '/nɪə/', "n'i@3"],
  ['nearby (adj)', '/ˈnɪəbaɪ/', "n'i@3baI"],
  ['nearby (adv)', '/ˌnɪəˈbaɪ/', "ni@3b'aI"],
  ['need (v)', '/niːd/', "n'i:d"],
  ['notice (v)', '/ˈnəʊtɪs/', "n'oUt#I2s"],
  ['nurse (v)', '/nɜːs/', "n'3:s"],
  ['off (adv)', '/ɒf/', "'O2f"],
  ['on (adv)', '/ɒn/', "'O2n"],
  ['order (v)', '/ˈɔːdə/', "'O@d3"],
  ['outside (adj)', '/ˈaʊtsaɪd/', "'aUtsaId"],
  ['over (adv)', '/ˈəʊvə/', "'oUv3"],
  ['overhead (adj)', '/ˈəʊvəhed/', "'oUv3h,Ed"],
  ['overhead (adv)', '/ˌəʊvəˈhed/', ",oUv3h'Ed"],
  ['overnight (adj)', '/ˈəʊvənaɪt/', "'oUv3n,aIt"],
  ['overnight (adv)', '/ˌəʊvəˈnaɪt/', ",oUv3n'aIt"],
  ['own (v)', '/əʊn/', "'oUn"],
  ['park (v)', '/pɑːk/', "p'A@k"],
  ['past (adj)', '/pɑːst/', "p'aast"],
  ['patient (adj)', '/ˈpeɪʃənt/', "p'eIS@nt"],
  ['perfect (adj)', '/ˈpɜːfɪkt/', "p'3:fEkt"],
  ['pick (n)', '/pɪk/', "p'Ik"],
  ['place (v)', '/pleɪs/', "pl'eIs"],
  ['plan (v)', '/plæn/', "pl'an"],
  ['plant (v)', '/plɑːnt/', "pl'aant"],
  ['please (v)', '/pliːz/', "pl'i:z"],
  ['point (v)', '/pɔɪnt/', "p'OInt"],
  ['pose (v)', '/pəʊz/', "p'oUz"],
  ['post (v)', '/pəʊst/', "p'oUst"],
  ['present (adj)', '/ˈprezənt/', "pr'Ez@nt"],
  ['pretty (adv)', '/ˈprɪti/', "pr'It#i"],
  ['program (v)', '/ˈprəʊɡræm/', "pr'oUgram"],
  ['progress (n)', '/ˈprəʊɡres/', "pr'0grEs"],
  ['project (n)', '/ˈprɒdʒekt/', "pr'0dZEkt"],
  ['project (v)', '/prəˈdʒekt/', "pr@dZ'Ekt"],
  ['promise (v)', '/ˈprɒmɪs/', "pr'0mIs"],
  ['public (adj)', '/ˈpʌblɪk/', "p'VblIk"],
  ['push (n)', '/pʊʃ/', "p'US"],
  ['quality (adj)', '/ˈkwɒlɪti/', "kw'O2lI#t#i"],
  ['reach (n)', '/riːtʃ/', "r'i:tS"],
  ['recall (v)', '/rɪˈkɔːl/', "rI#k'O:l"],
  ['record (n)', '/ˈrekɔːd/', "r'Ek3d"],
  ['red (n)', '/red/', "r'Ed"],
  ['refuse (n)', '/ˈrefjuːs/', "r'Efju:s"],
  ['refuse (v)', '/rɪˈfjuːz/', "rI#fj'u:z"],
  ['release (v)', '/rɪˈliːs/', "rI#l'i:s"],
  ['report (v)', '/rɪˈpɔːt/', "rI#p'o@t"],
  ['result (v)', '/rɪˈzʌlt/', "rI2z'Vlt"],
  ['ring (n)', '/rɪŋ/', "r'IN"],
  ['room (v)', '/ruːm/', "r'u:m"],
  ['round (adj)', '/raʊnd/', "r'aUnd"],
  ['round (n)', '/raʊnd/', "r'aUnd"],
  ['search (v)', '/sɜːtʃ/', "s'3:tS"],
  ['second (adv)', '/ˈsekənd/', "s'Ek@nd"],
  ['second (n)', '/ˈsekənd/', "s'Ek@nd"],
  ['set (n)', '/set/', "s'Et"],
  ['shape (v)', '/ʃeɪp/', "S'eIp"],
  ['share (n)', '/ʃeə/', "S'e@"],
  ['shop (v)', '/ʃɒp/', "S'0p"],
  ['short (n)', '/ʃɔːt/', "S'O@t"],
  ['show (n)', '/ʃəʊ/', "S'oU"],
  ['sign (v)', '/saɪn/', "s'aIn"],
  ['single (n)', '/ˈsɪŋɡəl/', "s'INg@L"],
  ['sink (v)', '/sɪŋk/', "s'INk"],
  ['skate (v)', '/skeɪt/', "sk'eIt"],
  ['ski (v)', '/skiː/', "sk'i:"],
  ['sleep (n)', '/sliːp/', "sl'i:p"],
  ['smell (v)', '/smel/', "sm'El"],
  ['smile (v)', '/smaɪl/', "sm'aIl"],
  ['snow (v)', '/snəʊ/', "sn'oU"],
  ['so (adv)', '/səʊ/', "s'oU"],
  ['split (n)', '/splɪt/', "spl'It"],
  ['stand (v)', '/stænd/', "st'and"],
  ['star (v)', '/stɑː/', "st'A@"],
  ['stay (n)', '/steɪ/', "st'eI"],
  ['step (n)', '/step/', "st'Ep"],
  ['still (adv)', '/stɪl/', "st'Il"],
  ['strike (v)', '/straɪk/', "str'aIk"],
  ['study (n)', '/ˈstʌdi/', "st'Vdi"],
  ['support (v)', '/səˈpɔːt/', "s@p'o@t"],
  ['sure (adv)', '/ʃɔː/', "S'U@"],
  ['surprise (v)', '/səˈpraɪz/', "s3pr'aIz"],
  ['suspect (v)', '/səˈspekt/', "s@sp'Ekt"],
  ['take (n)', '/teɪk/', "t'eIk"],
  ['talk (n)', '/tɔːk/', "t'O:k"],
  ['tape (v)', '/teɪp/', "t'eIp"],
  ['tear (v)', '/teə/', "t'e@"],
  ['telephone (v)', '/ˈtelɪfəʊn/', "t'ElI#f,oUn"],
  ['through (adv)', '/θruː/', "Tr'u:"],
  ['throw (v)', '/θrəʊ/', "Tr'oU"],
  ['top (adj)', '/tɒp/', "t2'0p"],
  ['torment (n)', '/ˈtɔːment/', "t'o@mEnt"],
  ['touch (v)', '/tʌtʃ/', "t'VtS"],
  ['tour (v)', '/tʊə/', "t'U@"],
  ['train (v)', '/treɪn/', "tr'eIn"],
  ['transfer (v)', '/trænsˈfɜː/', "transf'3:"],
  ['travel (n)', '/ˈtrævəl/', "tr'av@L"],
  ['treat (v)', '/triːt/', "tr'i:t"],
  ['trouble (v)', '/ˈtrʌbəl/', "tr'Vb@L"],
  ['try (v)', '/traɪ/', "tr'aI"],
  ['type (v)', '/taɪp/', "t2'aIp"],
  ['underground (adv)', '/ˌʌndəˈɡraʊnd/', ",Vnd3gr'aUnd"],
  ['underline (n)', '/ˈʌndəlaɪn/', "'Vnd3l,aIn"],
  ['up (adv)', '/ʌp/', "'Vp"],
  ['update (v)', '/ˌʌpˈdeɪt/', ",Vpd'eIt"],
  ['upgrade (n)', '/ˈʌpɡreɪd/', "'VpgreId"],
  ['upgrade (v)', '/ʌpˈɡreɪd/', "Vpgr'eId"],
  ['upset (adj)', '/ʌpˈset/', "Vps'Et"],
  ['upstairs (adj)', '/ˈʌpsteəz/', "'Vpste@z"],
  ['upstairs (n)', '/ˌʌpˈsteəz/', "Vpst'e@z"],
  ['use (n)', '/juːs/', "j'u:s"],
  ['view (v)', '/vjuː/', "vj'u:"],
  ['vote (v)', '/vəʊt/', "v'oUt"],
  ['welcome (adj)', '/ˈwelkəm/', "w'ElkVm"],
  ['while (n)', '/waɪl/', "w'aIl"],
  ['whole (n)', '/həʊl/', "h'oUl"],
  ['wish (v)', '/wɪʃ/', "w'IS"],
  ['wonder (n)', '/ˈwʌndə/', "w'Vnd3"],
  ['worldwide (adj)', '/ˈwɜːldwaɪd/', "w'3:ldwaId"],
  ['worry (v)', '/ˈwʌri/', "w'Vri"],
  ['wrong (adv)', '/rɒŋ/', "r'O2N"],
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
