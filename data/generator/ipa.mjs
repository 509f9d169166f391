// IPA transcriptions in learner-dictionary style: British from Britfone, American from
// CMUdict, espeak-ng for words neither holds. Every source is first turned into a list of
// phones, then syllabified so that stress marks stand at the start of the stressed syllable.
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { dictionary as cmu } from 'cmu-pronouncing-dictionary';

const VOWELS_BR = ['iː', 'ɑː', 'ɔː', 'uː', 'ɜː', 'eɪ', 'aɪ', 'ɔɪ', 'əʊ', 'aʊ', 'ɪə', 'eə', 'ʊə',
  'ə', 'ɪ', 'i', 'e', 'æ', 'ʌ', 'ɒ', 'ʊ', 'u'];
const VOWELS_AM = ['iː', 'ɑː', 'ɔː', 'uː', 'ɜː', 'eɪ', 'aɪ', 'ɔɪ', 'oʊ', 'aʊ', 'ə', 'ɪ', 'i', 'e',
  'æ', 'ʌ', 'ʊ', 'u'];
const VOWEL_SET = new Set([...VOWELS_BR, ...VOWELS_AM]);
const VOWEL_LETTERS = 'iɑɔuɜeaɪæʌɒʊoə';
// A vowel of a finished transcription: a long vowel, a diphthong or a short vowel.
const VOWEL_RUN = /iː|ɑː|ɔː|uː|ɜː|eɪ|aɪ|ɔɪ|əʊ|oʊ|aʊ|ɪə|eə|ʊə|[əɪieæʌɒʊuɑɔ]/g;

// Consonant clusters that may begin an English syllable (maximal-onset syllabification).
const ONSETS = new Set([
  'p', 'b', 't', 'd', 'k', 'ɡ', 'f', 'v', 'θ', 'ð', 's', 'z', 'ʃ', 'ʒ', 'h', 'tʃ', 'dʒ', 'm', 'n',
  'l', 'r', 'w', 'j',
  'p l', 'b l', 'k l', 'ɡ l', 'f l', 's l', 'p r', 'b r', 't r', 'd r', 'k r', 'ɡ r', 'f r', 'θ r',
  'ʃ r', 't w', 'd w', 'k w', 'ɡ w', 's w', 'θ w', 'p j', 'b j', 't j', 'd j', 'k j', 'ɡ j', 'm j',
  'n j', 'f j', 'v j', 'θ j', 's j', 'z j', 'h j', 'l j', 's p', 's t', 's k', 's m', 's n', 's f',
  's p l', 's p r', 's t r', 's k r', 's k w', 's p j', 's t j', 's k j', 's k l',
]);

const BRITFONE_MAP = { 'ɹ': 'r', 'ɐ': 'ʌ', 'ɛ': 'e', 'ɛə': 'eə', 'ɛː': 'eə', g: 'ɡ' };

const ARPA = {
  AA: 'ɑː', AE: 'æ', AH: 'ʌ', AO: 'ɔː', AW: 'aʊ', AY: 'aɪ', EH: 'e', ER: 'ɜː', EY: 'eɪ', IH: 'ɪ',
  IY: 'iː', OW: 'oʊ', OY: 'ɔɪ', UH: 'ʊ', UW: 'uː', B: 'b', CH: 'tʃ', D: 'd', DH: 'ð', F: 'f',
  G: 'ɡ', HH: 'h', JH: 'dʒ', K: 'k', L: 'l', M: 'm', N: 'n', NG: 'ŋ', P: 'p', R: 'r', S: 's',
  SH: 'ʃ', T: 't', TH: 'θ', V: 'v', W: 'w', Y: 'j', Z: 'z', ZH: 'ʒ',
};

// A phone: { p: symbol, v: is a vowel, s: '' | 'ˈ' | 'ˌ' }.
function arpaToPhones(arpa) {
  const phones = [];
  for (const tok of arpa.replace(/#.*/, '').trim().split(/\s+/)) {
    const m = /^([A-Z]+)([012])?$/.exec(tok);
    if (!m || !ARPA[m[1]]) throw new Error(`unknown ARPAbet symbol ${tok}`);
    const [, base, stress] = m;
    let p = ARPA[base];
    const s = stress === '1' ? 'ˈ' : stress === '2' ? 'ˌ' : '';
    if (stress === '0') {
      if (base === 'AH') p = 'ə';
      if (base === 'IY') p = 'i';
      if (base === 'UW') p = 'u';
    }
    if (base === 'ER') {
      phones.push({ p: stress === '0' ? 'ə' : 'ɜː', v: true, s });
      phones.push({ p: 'r', v: false, s: '' });
      continue;
    }
    phones.push({ p, v: stress !== undefined, s });
  }
  return phones;
}

function britfoneToPhones(text) {
  return text.trim().split(/\s+/).map((tok) => {
    let s = '';
    if (tok[0] === 'ˈ' || tok[0] === 'ˌ') { s = tok[0]; tok = tok.slice(1); }
    const p = BRITFONE_MAP[tok] ?? tok;
    return { p, v: VOWEL_SET.has(p), s };
  });
}

// espeak-ng writes stress before the vowel and uses narrow symbols; map them to the broad set.
const ESPEAK_SUBST = [
  ['ɐ', 'ə'], ['ᵻ', 'ɪ'], ['ɾ', 't'], ['ɹ', 'r'], ['ɚ', 'ər'], ['ɝ', 'ɜːr'], ['ɛ', 'e'], ['ɬ', 'l'],
  ['ʔ', 't'], ['oː', 'ɔː'], ['ɑ̃', 'ɒ'], ['ɔ̃', 'ɒ'], ['n̩', 'ən'], ['l̩', 'əl'], ['ʲ', ''], ['̃', ''],
  ['‍', ''], ['g', 'ɡ'], ['a', 'æ'], ['æɪ', 'aɪ'], ['æʊ', 'aʊ'], ['o', 'ɔ'],
  ['ɔʊ', 'oʊ'], ['ɔɪ', 'ɔɪ'], ['ɑːr', 'ɑːr'],
];
const ESPEAK_UNITS = ['tʃ', 'dʒ', ...VOWELS_BR, ...VOWELS_AM, 'ɔ', 'ɑ']
  .sort((a, b) => b.length - a.length);

function espeakToPhones(ipa, american) {
  let t = ipa.replace(/[ˑ]/g, '');
  for (const [a, b] of ESPEAK_SUBST) t = t.split(a).join(b);
  // espeak-ng writes the centring diphthong of a stressed syllable (cashier, theorist) as iə; an
  // unstressed iə is a weak i and a schwa (ammonia). American ɜː is always r-coloured.
  t = t.replace(/([ˈˌ])iə/g, '$1ɪə');
  if (american) t = t.replace(/ɜː(?!r)/g, 'ɜːr');
  // A centring diphthong's r is silent in British English only before a consonant or at the end
  // (rarity keeps it); American English keeps every r, after the plain vowel.
  t = american ? t.replace(/eər/g, 'er').replace(/ɪər/g, 'ɪr')
    : t.replace(/(eə|ɪə)r(?![ˈˌ]?[aeiouæɪʊəɒɔɜʌ])/g, '$1');
  t = t.replace(/rr/g, 'r');
  const phones = [];
  let pending = '';
  let i = 0;
  while (i < t.length) {
    const c = t[i];
    if (c === 'ˈ' || c === 'ˌ') { pending = c; i += 1; continue; }
    if (/\s/.test(c)) { i += 1; continue; }
    const unit = ESPEAK_UNITS.find((u) => t.startsWith(u, i));
    if (unit) {
      let p = unit;
      if (p === 'ɔ') p = 'ɔː';
      if (p === 'ɑ') p = american ? 'ɑː' : 'ɒ';
      if (p === 'oʊ' && !american) p = 'əʊ';
      if (p === 'əʊ' && american) p = 'oʊ';
      const v = VOWEL_SET.has(p);
      phones.push({ p, v, s: v ? pending : '' });
      if (v) pending = '';
      i += unit.length;
      continue;
    }
    if (c === 'ː') { i += 1; continue; }
    phones.push({ p: c, v: false, s: '' });
    i += 1;
  }
  return phones;
}

// Put every stress mark before the first phone of its syllable.
export function render(phones) {
  const starts = new Map();
  let prevVowel = -1;
  phones.forEach((ph, k) => {
    if (!ph.v) return;
    if (ph.s) {
      let start;
      if (prevVowel < 0) start = 0;
      else {
        const between = phones.slice(prevVowel + 1, k);
        const cluster = between.map((x) => x.p);
        let n = Math.min(3, cluster.length);
        while (n > 0 && !ONSETS.has(cluster.slice(cluster.length - n).join(' '))) n -= 1;
        // A morpheme that begins the syllable keeps its first sound (six-teen, not sik-steen).
        const onset = between.findIndex((x) => x.onset);
        start = onset >= 0 ? prevVowel + 1 + onset : k - n;
      }
      starts.set(start, ph.s);
    }
    prevVowel = k;
  });
  return phones.map((ph, k) => (starts.get(k) ?? '') + ph.p).join('');
}

// A word with a single syllable carries no stress mark in learner dictionaries.
function dropLoneStress(phones) {
  const vowels = phones.filter((x) => x.v);
  if (vowels.length === 1) vowels[0].s = '';
  return phones;
}

// Weak vowels carry no stress; a short /ɪ/ or /ʊ/ may (/ˌɪnfəˈmeɪʃən/).
const WEAK_VOWELS = new Set(['ə', 'i', 'u']);
const SHORT_HIGH = new Set(['ɪ', 'ʊ']);
// Parts of speech whose words are cited in their strong form: a weak form (/həv/) belongs to a
// function word's unstressed use, never to a noun or a main verb.
const CONTENT_POS = new Set(['noun', 'verb', 'adjective', 'adverb', 'number', 'exclamation']);
const hasFullVowel = (t) => /[iɑɔuɜeaɪæʌɒʊo]/.test(t);
// Endings whose sound follows the part of speech: a verb in -ate ends in /eɪt/, an adjective in a
// weak vowel (estimate, separate); a verb in -ment keeps /ment/, a noun has /mənt/ (document).
const ENDINGS = [
  { spelling: /ate$/, verb: 'eɪt/$', adjective: '[əɪ]t/$' },
  { spelling: /ment$/, verb: 'ment/$', noun: 'mənt/$' },
];
// Words after which a phrase's first word is a verb (close a deal).
const OBJECT_STARTS = new Set(['a', 'an', 'the', 'one\'s', 'sb', 'sth', 'someone', 'something']);
// Adverb particles that end a phrasal verb carry its stress (log in /ˌlɒɡ ˈɪn/), though the same
// words as prepositions are weak.
const PARTICLES = new Set(['in', 'on', 'by']);
const WEAK_WORDS = new Set(['a', 'an', 'the', 'of', 'to', 'with', 'for', 'in', 'on', 'at', 'by', 'per',
  'from', 'and', 'or', 'as', 'into', 'one', 'one\'s', 'sb', 'sth']);

// The syllable that carries the primary stress, counted from 0.
const primarySyllable = (t) => (t.includes('ˈ') ? [...t.slice(0, t.indexOf('ˈ')).matchAll(VOWEL_RUN)].length : 0);
// The spoken words of an entry: without bracketed notes and ! or ?.
const cleanWords = (text) => text.replace(/\s*\([^)]*\)/g, '').replace(/[!?]/g, '').trim().split(/\s+/);

export class Transcriber {
  constructor(britfonePath) {
    this.br = new Map();
    this.brVariants = new Map();
    for (const line of readFileSync(britfonePath, 'utf8').split(/\r?\n/)) {
      const m = /^([^,]+),\s*(.*)$/.exec(line);
      if (!m) continue;
      const key = m[1].replace(/\(\d+\)$/, '').replace(/_/g, ' ').toLowerCase();
      if (!this.br.has(key)) this.br.set(key, m[2]);
      if (!this.brVariants.has(key)) this.brVariants.set(key, []);
      this.brVariants.get(key).push(m[2]);
    }
    // Heteronyms: for a word, per part of speech, a selector among the dictionaries' variants
    // ("first"/"second": where the primary stress falls; else a pattern the transcription
    // matches) or fixed [British, American] forms. Set by the generator from content/.
    this.senses = {};
    // Whether a word is a noun and not an adjective, and the noun compounds stressed on their
    // last word: set by the generator.
    this.nounLike = () => false;
    // The parts of speech the sources give a word: set by the generator.
    this.partsOfSpeech = () => [];
    this.endStress = new Set();
    // Noun compounds stressed on their first word that the rule cannot tell (primary school).
    this.firstStressed = new Set();
    this.misfits = [];
    // espeak-ng runs once per word and version: its answers are kept between runs of the generator.
    const version = execFileSync('espeak-ng', ['--version'], { encoding: 'utf8' }).replace(/\W+/g, '-');
    this.espeakCachePath = join(tmpdir(), `talmo-espeak-${version}.json`);
    this.espeakCache = new Map(existsSync(this.espeakCachePath)
      ? Object.entries(JSON.parse(readFileSync(this.espeakCachePath, 'utf8'))) : []);
    this.sources = { britfone: 0, cmudict: 0, espeak_br: 0, espeak_am: 0 };
  }

  espeak(word, american) {
    const key = `${american ? 'us' : 'gb'}:${word}`;
    if (!this.espeakCache.has(key)) {
      const out = execFileSync('espeak-ng', ['-q', '--ipa', '-v', american ? 'en-us' : 'en-gb', word],
        { encoding: 'utf8' });
      this.espeakCache.set(key, out.trim().split(/\s+/).filter(Boolean));
    }
    return this.espeakCache.get(key);
  }

  saveEspeakCache() {
    writeFileSync(this.espeakCachePath, JSON.stringify(Object.fromEntries(this.espeakCache)));
  }

  // One spoken word (no blanks) to phones, or null; `variant` picks among a dictionary's entries.
  lookup(token, american, variant = 0) {
    const key = token.toLowerCase();
    if (!american && this.br.has(key)) {
      const all = this.brVariants.get(key);
      return { phones: britfoneToPhones(all[Math.min(variant, all.length - 1)]), src: 'britfone' };
    }
    if (american && cmu[key]) {
      const keys = [key, `${key}(1)`, `${key}(2)`, `${key}(3)`].filter((k) => cmu[k]);
      return { phones: arpaToPhones(cmu[keys[Math.min(variant, keys.length - 1)]]), src: 'cmudict' };
    }
    return null;
  }

  // Every form a dictionary gives one word, in its order, as written before any rule of ours.
  sourceForms(token, american) {
    const count = this.variantCount(token, american);
    return Array.from({ length: count }, (_, v) => `/${render(this.lookup(token, american, v).phones)}/`);
  }

  variantCount(token, american) {
    const key = token.toLowerCase();
    if (!american) return this.brVariants.get(key)?.length ?? 0;
    return [key, `${key}(1)`, `${key}(2)`, `${key}(3)`].filter((k) => cmu[k]).length;
  }

  // Which of a word's dictionary forms fits a heteronym selector: { variant } or { phones } of a
  // fixed form; null when none fits.
  formFor(word, american, selector) {
    if (Array.isArray(selector)) return { phones: espeakToPhones(selector[american ? 1 : 0].slice(1, -1), american) };
    const test = selector === 'first' ? (t) => /^\/ˈ/.test(t) || !/ˈ/.test(t)
      : selector === 'second' ? (t) => /^\/[^ˈ/]+ˈ/.test(t)
        : (t) => new RegExp(selector).test(t);
    return this.firstVariant(word, american, test);
  }

  firstVariant(word, american, test) {
    const count = Math.max(1, this.variantCount(word, american));
    for (let v = 0; v < count; v += 1) {
      if (test(this.peek(word, american, { variant: v }))) return { variant: v };
    }
    return null;
  }

  // A transcription tried out, not counted among the sources used.
  peek(text, american, options) {
    const counted = { ...this.sources };
    const out = this.transcribe(text, american, options);
    this.sources = counted;
    return out;
  }

  // The selector of `word` used as part of speech `pos`; in a phrase a noun's or an adjective's
  // form serves every word but a leading verb.
  selectorOf(word, pos, inPhrase = false) {
    const forms = this.senses[word.toLowerCase()];
    if (!forms) return /[\s-]/.test(word) ? undefined : ENDINGS.find((e) => e.spelling.test(word))?.[pos];
    if (inPhrase && pos !== 'verb') return forms.noun ?? forms.adjective ?? forms.any;
    return forms[pos] ?? forms.any;
  }

  // The transcription of `text` in the sense of part of speech `pos`: a heteronym in the form of
  // that sense, in a phrase each word in its own (a leading verb, then nouns and adjectives); a
  // word of one syllable cited in its strong form; a noun compound stressed on its first word
  // (credit card, mother-in-law), a -teen number on its -teen. When no variant fits a selector,
  // the first is given and the word is named in `misfits`.
  inSense(text, american, pos) {
    const selector = this.selectorOf(text, pos);
    const misfit = () => this.misfits.push(
      `ipa-senses.json: no ${american ? 'American' : 'British'} form of "${text}" fits "${selector}" (${pos})`);
    if (Array.isArray(selector)) return selector[american ? 1 : 0];
    const words = cleanWords(text);
    const options = {
      firstStress: this.stressesFirst(text, words, pos),
      teen: pos === 'number' && /teen$/.test(text),
      // A verb made of over- or under- and a verb is stressed on the verb (undertake, overcome).
      prefixVerb: pos === 'verb' && /^(over|under)[a-z]{3,}$/.test(text) && this.br.has(text.replace(/^(over|under)/, '')),
      particle: (pos === 'verb' || pos === 'phrasal verb') && words.length > 1 && PARTICLES.has(words.at(-1).toLowerCase()),
    };
    if (selector) {
      const form = this.formFor(text, american, selector);
      if (!form && this.senses[text.toLowerCase()]) misfit();
      return this.transcribe(text, american, { ...options, variant: form?.variant ?? 0 });
    }
    const paired = american && words.length === 1 ? this.pairedAmerican(text, pos) : null;
    if (paired) return this.transcribe(text, true, { ...options, variant: paired.variant });
    if (words.length === 1 && CONTENT_POS.has(pos) && !hasFullVowel(this.peek(text, american))) {
      const strong = this.firstVariant(text, american, hasFullVowel);
      return this.transcribe(text, american, { ...options, variant: strong?.variant ?? 0 });
    }
    if (words.length === 1 && !american) {
      const strong = this.strongBritish(text);
      if (strong) return this.transcribe(text, false, { ...options, variant: strong.variant });
    }
    if (words.length > 1) {
      const verbal = pos === 'verb' || pos === 'phrasal verb' || OBJECT_STARTS.has(words[1]?.toLowerCase());
      // A word fixed by hand keeps that form inside a phrase (random sample /ˈsɑːmpəl/).
      options.forms = words.map((w, k) => {
        const fixed = this.overrides?.[w.toLowerCase()];
        if (fixed) return { phones: espeakToPhones(fixed[american ? 1 : 0].slice(1, -1), american) };
        const wordSelector = this.selectorOf(w, k === 0 && verbal ? 'verb' : 'noun', true);
        return wordSelector ? this.formFor(w, american, wordSelector) : null;
      });
    }
    return this.transcribe(text, american, options);
  }

  // A word the sources give several parts of speech, which both dictionaries give forms stressed
  // on different syllables (recall: the verb /rɪˈkɔːl/, the noun also /ˈriːkɔːl/), lists them in
  // orders of their own: its American form is the one stressed where its British form is, so that
  // both are of one sense. Null where no such pair is at stake.
  pairedAmerican(text, pos) {
    if ((this.partsOfSpeech(text) ?? []).length < 2) return null;
    const stressed = (american) => new Set(this.sourceForms(text, american).map(primarySyllable));
    if (stressed(false).size < 2 || stressed(true).size < 2) return null;
    const british = primarySyllable(this.uncounted(() => this.britishAlone(text, pos)));
    return this.firstVariant(text, true, (t) => primarySyllable(t) === british);
  }

  // A function word of one syllable cited alone (for, them, him) takes its strong form where Britfone gives the
  // weak one first and CMUdict the strong one, as the American field has it: Britfone marks only
  // strong forms stressed (FOR(2) f ˈɔː). Of several, the one with the American vowel (your /jɔː/).
  // Articles, weak in both sources (a, the), stay weak.
  strongBritish(text) {
    const key = text.toLowerCase();
    const all = this.brVariants.get(key) ?? [];
    if (all.length < 2 || /ˈ|ˌ/.test(all[0]) || !cmu[key] || !/[12]/.test(cmu[key])) return null;
    if ((render(britfoneToPhones(all[0])).match(VOWEL_RUN) ?? []).length !== 1) return null;
    const vowelsOf = (t) => (t.match(VOWEL_RUN) ?? []).map((v) => v.replace('əʊ', 'oʊ').replace('ɒ', 'ɑː'));
    const american = vowelsOf(render(arpaToPhones(cmu[key]))).join(' ');
    const stressed = all.map((t, variant) => ({ t, variant })).filter(({ t }) => /ˈ/.test(t));
    return stressed.find(({ t }) => vowelsOf(render(britfoneToPhones(t))).join(' ') === american) ?? stressed[0] ?? null;
  }

  // A noun made of nouns (credit card, search engine, start-up, son-in-law) is stressed on its
  // first word, as English compounds are; an adjective in front (abstract art), a phrase with
  // "of", self- words and the compounds listed as end-stressed (head office) are not, and those
  // listed as first-stressed (primary school) are.
  stressesFirst(text, words, pos) {
    if (pos !== 'noun' || this.endStress.has(text.toLowerCase())) return false;
    if (this.firstStressed.has(text.toLowerCase())) return true;
    const parts = words.length > 1 ? words : words[0].split('-').filter(Boolean);
    if (parts.length < 2 || parts.some((w, k) => k > 0 && WEAK_WORDS.has(w.toLowerCase()) && !/-/.test(text))) return false;
    if (words.length === 1) return parts[0].toLowerCase() !== 'self';
    return words.length === 2 && this.nounLike(parts[0]);
  }

  // `variant` picks among the dictionaries' entries; `forms` gives a phrase's words their own
  // ({ variant } or { phones }).
  transcribe(text, american, { variant = 0, forms = [], firstStress = false, teen = false, prefixVerb = false, particle = false } = {}) {
    const fixed = this.overrides?.[text];
    if (fixed) return fixed[american ? 1 : 0];
    const words = cleanWords(text);
    const units = []; // [spoken word, phones]
    const used = new Set();
    words.forEach((word, k) => {
      if (forms[k]?.phones) { units.push([word, forms[k].phones.map((ph) => ({ ...ph }))]); return; }
      const whole = this.lookup(word, american, forms[k]?.variant ?? variant);
      if (whole) { units.push([word, whole.phones]); used.add(whole.src); return; }
      // A hyphenated word not listed whole: its pieces, each a word of its own (/ˈstɑːt ʌp/),
      // so that no sound moves across the hyphen.
      const pieces = word.split('-').filter(Boolean);
      const found = pieces.length > 1 ? pieces.map((p) => this.lookup(p, american)) : [null];
      if (found.every(Boolean)) {
        found.forEach((f, j) => { units.push([pieces[j], f.phones]); used.add(f.src); });
        return;
      }
      units.push([word, this.espeak(word, american).flatMap((w) => espeakToPhones(w, american))]);
      used.add(american ? 'espeak_am' : 'espeak_br');
    });
    for (const s of used) this.sources[s] += 1;
    const lists = units.map(([, phones]) => phones);
    // An unstressed /ɪ/ before a vowel is the weak /i/ learners' dictionaries write (video
    // /ˈvɪdiəʊ/, piano /piˈænəʊ/), and Britfone's unstressed /ɪə/ and /ʊə/ after the main stress
    // are two vowels (period /ˈpɪəriəd/, area /ˈeəriə/, actual /ˈæktʃuəl/); a stressed one, or one
    // ahead of the main stress, is the diphthong (atmosphere /ˈætməsfɪə/, curator /kjʊəˈreɪtə/).
    for (const list of lists) {
      list.forEach((ph, k) => { if (ph.p === 'ɪ' && !ph.s && list[k + 1]?.v) ph.p = 'i'; });
      for (let k = list.length - 1; k >= 0; k -= 1) {
        const weak = { ɪə: 'i', ʊə: 'u' }[list[k].p];
        if (weak && !list[k].s && k > list.findIndex((ph) => ph.s === 'ˈ') && list.some((ph) => ph.s === 'ˈ')) {
          list.splice(k, 1, { p: weak, v: true, s: '' }, { p: 'ə', v: true, s: '' });
        }
      }
    }
    if (lists.length === 1) {
      dropLoneStress(lists[0]);
      // A word of several syllables with no stress given takes it on its first syllable.
      const vowels = lists[0].filter((ph) => ph.v);
      if (vowels.length > 1 && !vowels.some((ph) => ph.s)) vowels[0].s = 'ˈ';
      // -teen numbers are cited with their main stress on -teen.
      if (teen && vowels.length > 1) {
        vowels.forEach((ph) => { ph.s = ''; });
        vowels[0].s = 'ˌ';
        vowels.at(-1).s = 'ˈ';
        lists[0].findLast((ph) => ph.p === 't').onset = true;
      }
      if (prefixVerb && vowels.length > 2) {
        vowels.forEach((ph) => { ph.s = ''; });
        vowels[0].s = 'ˌ';
        vowels[2].s = 'ˈ';
      }
    }
    else {
      units.forEach(([w, phones], k) => {
        if (particle && k === units.length - 1) {
          phones.forEach((ph) => { ph.s = ph.v ? 'ˈ' : ''; });
        } else if (WEAK_WORDS.has(w.toLowerCase())) {
          phones.forEach((ph) => {
            ph.s = '';
            if (ph.p === 'ʌ' || ph.p === 'ɜː' || ph.p === 'æ' || (ph.p === 'uː' && w.toLowerCase() === 'to')) ph.p = 'ə';
          });
        }
      });
    }
    // Secondary stress is not shown on weak vowels.
    for (const list of lists) {
      for (const ph of list) if (ph.s === 'ˌ' && WEAK_VOWELS.has(ph.p) && !teen) ph.s = '';
      const last = list.filter((ph) => ph.v).at(-1);
      // A final open /iː/ with secondary stress is the weak happy vowel; in a closed syllable it
      // stays long (magazine /ˈmæɡəziːn/, athlete /ˈæθliːt/).
      if (last && last.s === 'ˌ' && last.p === 'iː' && american) {
        last.s = '';
        if (last === list.at(-1)) last.p = 'i';
      }
    }
    // As in learners' dictionaries, no secondary stress is shown after a word's primary one. An
    // American /iː/ that so loses its stress before another vowel is the weak /i/ (immediately
    // /ɪˈmiːdiətli/, librarian).
    for (const list of lists) {
      const primary = list.findIndex((ph) => ph.s === 'ˈ');
      if (primary < 0) continue;
      list.slice(primary + 1).forEach((ph, k, after) => {
        if (ph.v && ph.p === 'iː' && american && after[k + 1]?.v && !after[k + 1].s) ph.p = 'i';
        if (ph.s === 'ˌ') ph.s = '';
      });
    }
    if (firstStress && lists.length > 1) {
      // A compound's first word carries the stress; the others carry none.
      const first = lists[0].find((ph) => ph.s === 'ˈ') ?? lists[0].find((ph) => ph.s) ?? lists[0].find((ph) => ph.v);
      lists[0].forEach((ph) => { if (ph.s === 'ˈ') ph.s = 'ˌ'; });
      if (first) first.s = 'ˈ';
      lists.slice(1).flat().forEach((ph) => { ph.s = ''; });
    }
    // In a phrase, a word whose primary becomes secondary keeps that one mark, its own main stress
    // (/faɪˌnænʃəl ˈjɪə/, /ækəˌdemɪk ˈjɪə/), not two marks on one word.
    const lastStressed = lists.findLastIndex((list) => list.some((ph) => ph.s === 'ˈ'));
    lists.forEach((list, k) => {
      if (k !== lastStressed && list.some((ph) => ph.s === 'ˈ')) list.forEach((ph) => { if (ph.s === 'ˌ') ph.s = ''; });
    });
    // One primary stress per entry: the last one; earlier ones become secondary.
    const all = lists.flat();
    const primaries = all.filter((ph) => ph.s === 'ˈ');
    primaries.slice(0, -1).forEach((ph) => { ph.s = 'ˌ'; });
    if (primaries.length === 0) {
      const sec = all.filter((ph) => ph.s === 'ˌ');
      if (sec.length) sec[sec.length - 1].s = 'ˈ';
    }
    // A single word carries one secondary stress at most: the first, unless it falls on a short
    // /ɪ/ or /ʊ/ and a later one on another vowel (/ɪˌlekˈtrɒnɪk/, /ɪnˌvestɪˈɡeɪʃən/). (In a
    // phrase the secondaries are the other words' own stresses.)
    if (lists.length === 1) {
      const secondaries = lists[0].filter((ph) => ph.s === 'ˌ');
      const kept = SHORT_HIGH.has(secondaries[0]?.p) ? secondaries.find((ph) => !SHORT_HIGH.has(ph.p)) ?? secondaries[0] : secondaries[0];
      secondaries.forEach((ph) => { if (ph !== kept) ph.s = ''; });
    }
    return `/${lists.map(render).join(' ')}/`;
  }

  // An unstressed prefix keeps its /n/ before /k/ and /ɡ/ (unconventional, congratulate,
  // inclusively, engross), as dictionaries write it; Britfone writes the /ŋ/ of fast speech.
  static prefixN(t) {
    return t.replace(/^\/(ˌ?)(kə|ɪ|ʌ|ə|e)ŋ(?=[ˈˌ]?[kɡ][^/]*ˈ|ˈ[kɡ])/, '/$1$2n');
  }

  // Britfone drops the /k/ of -nct- and -nx- before /ʃ/ (sanction, anxious), a fast-speech form;
  // dictionaries cite it, as CMUdict does.
  static keepK(text, t) { return /nct|nx/i.test(text) ? t.replace(/ŋʃ/g, 'ŋkʃ') : t; }

  // Britfone and espeak-ng write an unstressed /u/ before a vowel long (punctual /ˈpʌŋktʃuːəl/,
  // influencer); dictionaries cite the weak /u/.
  // Britfone's unstressed /ʊ/ before a vowel other than the /ə/ of /ʊə/ likewise (situation,
  // evaluate, genuine /ˈdʒenjuɪn/).
  static weakU(t) {
    return t.replace(new RegExp(`(?<=[/ ${VOWEL_LETTERS}ː][^ˈˌ /${VOWEL_LETTERS}ː]*)uː(?=[${VOWEL_LETTERS}])`, 'g'), 'u')
      .replace(new RegExp(`(?<=[/ ${VOWEL_LETTERS}ː][^ˈˌ /${VOWEL_LETTERS}ː]*)(?<![əao])ʊ(?=[ˈˌ]?[iɑɔuɜeaɪæʌɒʊo])`, 'g'), 'u');
  }

  britishAlone(text, pos) {
    return Transcriber.leadE(text, Transcriber.weakU(Transcriber.keepK(text, Transcriber.prefixN(this.inSense(text, false, pos)))));
  }

  // Both sources give the unstressed en-, em-, ex- and ec- of a word a full /e/ (enjoy, employ,
  // extortion, eccentric); learners' dictionaries cite /ɪ/, as they do for most e- words.
  static leadE(text, t) {
    if (!/^(en|em|ex|ec)/i.test(text) || /[\s-]/.test(text)) return t;
    return t.replace(new RegExp(`^/e(?=[^ˈˌ /${VOWEL_LETTERS}]+ˈ)`), '/ɪ');
  }

  // CMUdict gives an unstressed re- a full vowel with secondary stress (require /ˌriːˈkwaɪər/);
  // where British has a weak /rɪ/ there, American has it too. It gives the prefixes un-, up- and
  // the um- of a content word a weak /ə/ (unplug, upset, umbrella); dictionaries cite /ʌ/, as
  // British has it.
  americanAlone(text, pos) {
    // CMUdict gives some /ɪr/ and /ʊr/ words /iːr/ and /uːr/ (here, poor); American dictionaries
    // write /ɪr/ and /ʊr/ (near, tour).
    const t = Transcriber.weakU(Transcriber.prefixN(this.inSense(text, true, pos)))
      .replace(/iːr(?![iɪeæʌɑɔəuʊaoɜ])/g, 'ɪr').replace(/uːr(?![iɪeæʌɑɔəuʊaoɜ])/g, 'ʊr');
    const reWeak = /^\/ˌriː?ˈ/.test(t);
    const unWeak = /^u[nmp]/i.test(text) && CONTENT_POS.has(pos) && /^\/ˌ?ə/.test(t);
    if (!reWeak && !unWeak) return t;
    const british = this.uncounted(() => this.britishAlone(text, pos));
    if (reWeak) return /^\/rɪˈ/.test(british) ? t.replace(/^\/ˌriː?ˈ/, '/rɪˈ') : t;
    return /^\/ˌ?ʌ/.test(british) ? t.replace(/^\/(ˌ?)ə/, '/$1ʌ') : t;
  }

  uncounted(transcribe) {
    const counted = { ...this.sources };
    const t = transcribe();
    this.sources = counted;
    return t;
  }

  // A secondary stress on a word's first syllable, right before its primary, that the other
  // standard does not give the same word (enjoy /ˌenˈdʒɔɪ/, financial /ˌfaɪˈnænʃəl/) is a
  // source's slip: learners' dictionaries show none there.
  // In a phrase the word with the primary is compared with its twin (virtual reality). A lead /iː/
  // keeps its mark in British, where re- "again" has one (redecorate), and is the weak /i/ in
  // American without it (reality /riˈæləti/).
  static unsharedLead(own, other, american) {
    const ownWords = own.slice(1, -1).split(' ');
    const otherWords = other.slice(1, -1).split(' ');
    if (ownWords.length !== otherWords.length) return own;
    const syllables = (t) => [...t.matchAll(VOWEL_RUN)].length;
    const words = ownWords.map((word, k) => {
      const lead = /^ˌ([^ˈˌ]+)ˈ/.exec(word);
      const bare = /^([^ˈˌ]+)ˈ/.exec(otherWords[k]);
      if (!lead || !bare || syllables(lead[1]) !== 1 || syllables(bare[1]) !== 1) return word;
      if (!lead[1].includes('iː')) return word.slice(1);
      return american ? lead[1].replace('iː', 'i') + word.slice(lead[0].length - 1) : word;
    });
    return `/${words.join(' ')}/`;
  }

  // A secondary stress on a word's first syllable, two or more syllables before its primary, that
  // one source gives and the other leaves out (British /ʌnkənˈvenʃənəl/, American /kɑːləˈkeɪʃən/)
  // is shown in both, as learners' dictionaries show it, when both standards stress the same
  // syllables with the same first vowel.
  static sharedLead(own, other) {
    if (/[ ˌ]/.test(own) || !/^\/ˌ/.test(other) || / /.test(other)) return own;
    const first = (t) => (t.match(VOWEL_RUN)?.[0] ?? '').replace('əʊ', 'oʊ').replace('ɒ', 'ɑː');
    const primaryAt = (t) => [...t.slice(0, t.indexOf('ˈ')).matchAll(VOWEL_RUN)].length;
    if (first(own) !== first(other) || primaryAt(own) < 2 || primaryAt(own) !== primaryAt(other)) return own;
    return own.replace(/^\//, '/ˌ');
  }

  // A prefix un-, dis- or mis- before a word of its own, and trans-, keep their last consonant ahead of
  // the stress (unable /ʌnˈeɪbəl/, dislike /dɪsˈlaɪk/, translate /trænsˈleɪt/), as dictionaries
  // divide it; an /s/ before a stop still opens the syllable (display /dɪˈspleɪ/).
  prefixSyllable(text, t) {
    const prefix = /^(un|dis|mis|trans)/i.exec(text)?.[1].toLowerCase();
    const stem = text.slice(prefix?.length ?? 0).toLowerCase();
    const ownWord = prefix === 'trans' || this.br.has(stem) || cmu[stem];
    if (!prefix || /\s/.test(text) || stem[0] === prefix.at(-1) || !ownWord) return t;
    if (prefix === 'un') return t.replace(new RegExp(`^/(ˌ?)ʌ([ˈˌ])n(?=[${VOWEL_LETTERS}j])`), '/$1ʌn$2');
    const lead = { trans: 'træn', dis: 'dɪ', mis: 'mɪ' }[prefix];
    return t.replace(new RegExp(`^/(ˌ?)${lead}([ˈˌ])s(?=[${VOWEL_LETTERS}lmnw])`), `/$1${lead}s$2`);
  }

  // dis- two or more syllables before the main stress carries a secondary stress (disagree
  // /ˌdɪsəˈɡriː/, disconnect /ˌdɪskəˈnekt/), as learners' dictionaries cite it; the sources leave it out.
  static disLead(text, t) {
    if (!/^dis/i.test(text) || /[\s-]/.test(text) || /ˌ/.test(t) || !/^\/dɪs/.test(t)) return t;
    return [...t.slice(0, t.indexOf('ˈ')).matchAll(VOWEL_RUN)].length >= 2 ? t.replace(/^\//, '/ˌ') : t;
  }

  british(text, pos) {
    const american = this.uncounted(() => this.americanAlone(text, pos));
    return Transcriber.disLead(text, this.prefixSyllable(text, Transcriber.sharedLead(Transcriber.unsharedLead(this.britishAlone(text, pos), american, false), american)));
  }

  american(text, pos) {
    const british = this.uncounted(() => this.britishAlone(text, pos));
    const lead = Transcriber.sharedLead(Transcriber.unsharedLead(this.americanAlone(text, pos), british, true), british);
    const weak = this.prefixSyllable(text, Transcriber.weakLead(text, Transcriber.thoughtVowel(lead, british), british));
    // Before a vowel too, CMUdict's /iːr/ and /uːr/ are the /ɪr/ and /ʊr/ of British /ɪə/ and /ʊə/
    // (query /ˈkwɪri/, euro /ˈjʊroʊ/). Its /əw/ glide between a weak /u/ and a vowel (actual
    // /ˈæktʃəwəl/) is the /u/ the dictionaries write (/ˈæktʃuəl/), in words spelled without w.
    const t = weak.replace(new RegExp(`iːr(?=[${VOWEL_LETTERS}])`, 'g'), (m) => (british.includes('ɪə') ? 'ɪr' : m))
      .replace(new RegExp(`uːr(?=[${VOWEL_LETTERS}])`, 'g'), (m) => (british.includes('ʊə') ? 'ʊr' : m))
      .replace(new RegExp(`əw(?=[${VOWEL_LETTERS}])`, 'g'), (m) => (/w/i.test(text.slice(1)) ? m : 'u'));
    // CMUdict's final unstressed /u/ of a content word (value, argue) is cited long, as in British,
    // and so is one in a closed final syllable (volume /ˈvɑːljuːm/, distribute).
    const long = t.replace(new RegExp(`u(?=[^${VOWEL_LETTERS}ː/ ˈˌ]+[ /])`, 'g'), 'uː');
    return Transcriber.disLead(text, CONTENT_POS.has(pos) ? long.replace(/u(?=[ /])/g, 'uː') : long);
  }

  // CMUdict gives the unstressed first syllable of some words a full vowel: /e/ in e-, en-, em- and
  // ex- (essential, extreme, engage), /æ/ in ac-, ad- and others (accept, advice), /i/ in re-, de-,
  // pre- (relation, prepare), and /ə/ in re-, pre-, de-, e- (receive, prefer, debate, edition); where
  // British has the weak /ɪ/ or /ə/ there, American learners' dictionaries cite it too.
  static weakLead(text, own, british) {
    const ownWords = own.slice(1, -1).split(' ');
    const brWords = british.slice(1, -1).split(' ');
    if (ownWords.length !== brWords.length) return own;
    const lead = (vowel) => new RegExp(`^([^ˈˌ${VOWEL_LETTERS}]*)${vowel}(?=[^ˈˌ${VOWEL_LETTERS}]*ˈ)`);
    return `/${ownWords.map((word, k) => {
      const pairs = [['e', 'ɪ'], ['æ', 'ə'], [`i(?!ː)(?=[^ˈˌ${VOWEL_LETTERS}]*ˈ[^${VOWEL_LETTERS}])`, 'ɪ']];
      if (/^(re|pre|de|e)/i.test(text)) pairs.push(['ə', 'ɪ']);
      for (const [full, weak] of pairs) {
        const mine = lead(full).exec(word);
        const theirs = lead(weak).exec(brWords[k]);
        if (mine && theirs && mine[1] === theirs[1]) return `${mine[1]}${weak}${word.slice(mine[0].length)}`;
      }
      return word;
    }).join(' ')}/`;
  }

  // CMUdict gives some words of the THOUGHT vowel the /ɑː/ of speakers who merge it with LOT
  // (awe, cause, audience); American learners' dictionaries cite /ɔː/, the vowel British has.
  static thoughtVowel(own, british) {
    const ownWords = own.slice(1, -1).split(' ');
    const brWords = british.slice(1, -1).split(' ');
    if (ownWords.length !== brWords.length) return own;
    const words = ownWords.map((word, k) => {
      const mine = [...word.matchAll(VOWEL_RUN)];
      const theirs = [...brWords[k].matchAll(VOWEL_RUN)].map((m) => m[0]);
      // British /ɪə/ may stand for American /i/ and /ə/ (audience): the vowels before it align.
      const aligned = theirs.findIndex((v) => /ɪə|ʊə/.test(v));
      if (mine.length !== theirs.length && aligned < 0) return word;
      let out = word;
      mine.reverse().forEach((m, j) => {
        const i = mine.length - 1 - j;
        if ((aligned < 0 || i < aligned) && m[0] === 'ɑː' && theirs[i] === 'ɔː' && word[m.index + 2] !== 'r') out = `${out.slice(0, m.index)}ɔː${out.slice(m.index + 2)}`;
      });
      return out;
    });
    return `/${words.join(' ')}/`;
  }
}
