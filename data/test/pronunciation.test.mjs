// Whole-list checks of the English transcriptions: each finds a class of error by rule, in every
// entry of the CEFR, topic and TOEIC lists. Run: node --test data/test/
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const dataDir = join(dirname(fileURLToPath(import.meta.url)), '..');
const read = (path) => JSON.parse(readFileSync(join(dataDir, path), 'utf8'));
const entries = [
  ...read('oxford.json').map((e) => ({ ...e, pos: e.type })),
  ...read('topic_decks.json').map((e) => ({ ...e, pos: e.type })),
  ...read('toeic_bands.json'),
];
const { end_stress: endStress, first_stress: firstStress, entries: senseOfEntry, words: senseForms } = read('content/ipa-senses.json');
const END_STRESS = new Set(endStress.map((w) => w.toLowerCase()));
// Noun compounds the learners' dictionaries stress on their first word though it is an adjective
// (primary school) or a word CEFR-J does not list (SWIFT code).
const FIRST_STRESS = new Set(firstStress.map((w) => w.toLowerCase()));

// The part of speech an entry teaches: the first listed, unless its example uses another.
const firstPos = (e) => senseOfEntry[`${e.word}|${e.cefr ?? e.topic ?? e.band}`] ?? (e.pos ?? '').split(', ')[0];
const spoken = (word) => word.replace(/\s*\([^)]*\)/g, '').trim();
const both = (e) => [e.phon_br, e.phon_n_am].filter(Boolean);
const VOWEL = /iː|ɑː|ɔː|uː|ɜː|eɪ|aɪ|ɔɪ|əʊ|oʊ|aʊ|ɪə|eə|ʊə|[əɪieæʌɒʊuɑɔ]/g;
const syllables = (t) => t.match(VOWEL)?.length ?? 0;
// A stressed syllable's opening consonants and its vowel.
const VOWEL_HEAD = /^ˈ[^ˈˌ]*?(iː|ɑː|ɔː|uː|ɜː|eɪ|aɪ|ɔɪ|əʊ|oʊ|aʊ|ɪə|eə|ʊə|[əɪieæʌɒʊuɑɔ])/;
// The syllable that carries the primary stress, counted from 0.
const primarySyllable = (t) => (t.includes('ˈ') ? syllables(t.slice(0, t.indexOf('ˈ'))) : 0);

// Parts of speech a single-word CEFR entry gives its word, over every level.
const cefrPos = new Map();
for (const e of read('oxford.json')) {
  if (!/\s/.test(e.word)) cefrPos.set(e.word.toLowerCase(), [...(cefrPos.get(e.word.toLowerCase()) ?? []), ...e.type.split(', ')]);
}
// A word as the CEFR list may hold it: itself, its singular (sales, savings), its American spelling
// (labour, centre, licence, programme).
const spellingsOf = (word) => {
  const w = word.toLowerCase();
  return [w, w.replace(/ies$/, 'y'), w.replace(/s$/, ''), w.replace(/our$/, 'or'), w.replace(/([^aeiou])re$/, '$1er'),
    w.replace(/ence$/, 'ense'), w.replace(/mme$/, 'm'), w.replace(/is(e|ation)$/, 'iz$1')];
};
const cefrPosOf = (w) => spellingsOf(w).map((s) => cefrPos.get(s)).find(Boolean);
const nounLike = (w) => {
  const pos = cefrPosOf(w);
  if (pos) return pos.includes('noun') && !pos.includes('adjective');
  return /(tion|sion|ment|ness|ity|ing)$/.test(w.toLowerCase());
};

// Every card that lists the noun is read, whatever it lists besides; a noun of an adjective and a
// noun keeps its stress on the noun (load-bearing wall) unless listed as first-stressed (current account).
test('english: a noun of two nouns is stressed on its first word, a hyphenated noun on its first piece', () => {
  const bad = [];
  let listed = 0;
  const nouns = entries.filter((x) => (x.pos ?? '').split(', ').includes('noun') && !END_STRESS.has(x.word.toLowerCase()));
  for (const e of nouns) {
    const words = spoken(e.word).split(/\s+/);
    const compound = FIRST_STRESS.has(spoken(e.word).toLowerCase())
      || (words.length === 2 && nounLike(words[0]) && Boolean(cefrPosOf(words[0])));
    const hyphenated = words.length === 1 && /-/.test(words[0]) && !/^self-/i.test(words[0]);
    if (FIRST_STRESS.has(spoken(e.word).toLowerCase())) listed += 1;
    if (!compound && !hyphenated) continue;
    for (const t of both(e)) if (!t.split(' ')[0].includes('ˈ') || /ˈ/.test(t.split(' ').slice(1).join(' ')) || (hyphenated && !/^\/ˈ/.test(t))) bad.push(`${e.word} ${t}`);
  }
  for (const e of nouns.filter((x) => x.pos === 'noun' && !FIRST_STRESS.has(spoken(x.word).toLowerCase()))) {
    const words = spoken(e.word).split(/\s+/);
    const pos = cefrPosOf(words[0]);
    const adjectival = pos ? pos.includes('adjective') && !pos.includes('noun') : /-/.test(words[0]);
    if (words.length !== 2 || !adjectival) continue;
    for (const t of both(e)) if (!/[ˈˌ]\S*\/$/.test(t)) bad.push(`${e.word} ${t}`);
  }
  assert.equal(listed, FIRST_STRESS.size);
  assert.deepEqual(bad, []);
});

test('english: a -teen number carries its main stress on -teen', () => {
  const teens = entries.filter((e) => e.pos === 'number' && /teen$/.test(e.word));
  assert.ok(teens.length >= 7);
  const bad = teens.flatMap((e) => both(e).filter((t) => !/^\/ˌ[^ˈ]+ˈtiːn\/$/.test(t)).map((t) => `${e.word} ${t}`));
  assert.deepEqual(bad, []);
});

test('english: nouns, main verbs, adjectives and adverbs are cited in their strong form', () => {
  const content = new Set(['noun', 'verb', 'adjective', 'adverb', 'number']);
  const bad = entries.filter((e) => !/[\s-]/.test(e.word) && content.has(firstPos(e)))
    .flatMap((e) => both(e).filter((t) => !/[iɑɔuɜeaɪæʌɒʊo]/.test(t)).map((t) => `${e.word} (${e.pos}) ${t}`));
  assert.deepEqual(bad, []);
});

// -ate: a verb ends in /eɪt/, an adjective or a noun in a weak vowel (estimate, approximate,
// certificate); -ment: a verb keeps /ment/, a noun has /mənt/ (document, implement).
const ENDINGS = [
  { spelling: /ate$/, verb: /eɪt\/$/, others: ['adjective', 'noun'], otherSound: /(?<!e)[əɪ]t\/$/ },
  { spelling: /ment$/, verb: /ment\/$/, others: ['noun'], otherSound: /mənt\/$/ },
];
// Every part of speech a card lists must sound so: one card cannot teach the verb /-eɪt/ and the
// adjective /-ət/ together.
const endingSlips = (list) => ENDINGS.flatMap(({ spelling, verb, others, otherSound }) => list
  .filter((x) => spelling.test(spoken(x.word)) && !/\s/.test(spoken(x.word)))
  .flatMap((e) => [...new Set([firstPos(e), ...(e.pos ?? '').split(', ')])].flatMap((pos) => {
    const expected = pos === 'verb' ? verb : others.includes(pos) ? otherSound : null;
    return expected ? both(e).filter((t) => syllables(t) >= 3 && !expected.test(t)).map((t) => `${e.word} (${pos}) ${t}`) : [];
  })));

test('english: -ate and -ment words sound as each of their parts of speech', () => {
  assert.deepEqual(endingSlips(entries), []);
  const slips = [
    { word: 'certificate', pos: 'noun', phon_br: '/səˈtɪfɪkeɪt/', phon_n_am: '/sərˈtɪfɪkət/' },
    { word: 'separate', pos: 'adjective', phon_br: '/ˈseprət/', phon_n_am: '/ˈsepəreɪt/' },
    { word: 'document', pos: 'verb', phon_br: '/ˈdɒkjʊmənt/', phon_n_am: '/ˈdɑːkjʊment/' },
  ];
  assert.deepEqual(endingSlips(slips), ['certificate (noun) /səˈtɪfɪkeɪt/', 'separate (adjective) /ˈsepəreɪt/',
    'document (verb) /ˈdɒkjʊmənt/']);
});

// Words whose British and American standards stress different syllables, each with what the learners'
// dictionaries (Oxford, Cambridge) give; elsewhere a difference is a slip of one source (email,
// inventory, coworker, circulation).
const BR_AM = 'British and American dictionaries stress';
const STRESS_DIFFERS = {
  download: 'the British verb is stressed on load, the American on down',
  downsize: 'the British verb is stressed on size, the American on down',
  upload: 'the British verb is stressed on load, the American on up',
  address: 'the American noun is stressed on ad-',
  detail: `${BR_AM} de- and -tail`, detailed: `${BR_AM} de- and -tail`, garage: `${BR_AM} ga- and -rage`,
  perfume: `${BR_AM} per- and -fume`, romance: `${BR_AM} -mance and ro-`, laboratory: `${BR_AM} -bor- and la-`,
  participle: `${BR_AM} -tic- and par-`,
  researcher: `${BR_AM} -search- and re- (Cambridge)`, resource: `${BR_AM} -source and re-`,
  spectator: `${BR_AM} -ta- and spec-`, ballet: `${BR_AM} bal- and -let`, brochure: `${BR_AM} bro- and -chure`,
  frontier: `${BR_AM} front- and -tier`, headquarters: `${BR_AM} -quar- and head-`, headquarter: `${BR_AM} -quar- and head-`,
  mama: `${BR_AM} -ma and ma-`, narrator: `${BR_AM} -ra- and nar-`, temporarily: `${BR_AM} tem- and -rar-`,
  vaccine: `${BR_AM} vac- and -cine`, chauffeur: `${BR_AM} chauf- and -feur`, debut: `${BR_AM} de- and -but`,
  elongate: `${BR_AM} e- and -lon-`, ordinarily: `${BR_AM} or- and -nar-`, premier: `${BR_AM} prem- and -mier`,
  recess: `${BR_AM} -cess and re-`, recognizable: `${BR_AM} rec- and -nize-`,
  rotate: `${BR_AM} -tate and ro-`, trampoline: `${BR_AM} tram- and -line`, voluntarily: `${BR_AM} vol- and -tar-`,
  collage: `${BR_AM} col- and -lage`, buffet: `${BR_AM} buf- and -fet in the meal`, relocate: `${BR_AM} -cate and -lo-`,
  frustrate: `${BR_AM} -strate and frus-`, kilometer: `${BR_AM} kil- and -lom-`, concierge: `${BR_AM} con- and -erge`,
  diagnose: `${BR_AM} di- and -nose`, primarily: `${BR_AM} pri- and -mar-`, vacate: `${BR_AM} -cate and va-`,
  excess: `${BR_AM} -cess and ex- in the noun`, massage: `${BR_AM} mas- and -sage`, salon: `${BR_AM} sal- and -lon`,
  advertisement: `${BR_AM} -ver- and -tise-`,
  mountaineer: 'the same syllable: American /ntn/ has a syllabic n this count skips',
  realistic: 'the same syllable: British /ɪə/ is one vowel where American has two',
  theoretical: 'the same syllable: British /ɪə/ is one vowel where American has two',
};

const stressDiffers = (e) => e.phon_br && e.phon_n_am && !/[\s-]/.test(e.word)
  && primarySyllable(e.phon_br) !== primarySyllable(e.phon_n_am);

test('english: British and American stress the same syllable of a word but where the standards differ', () => {
  const bad = entries.filter((e) => stressDiffers(e) && !STRESS_DIFFERS[e.word])
    .map((e) => `${e.word} ${e.phon_br} ${e.phon_n_am}`);
  assert.deepEqual([...new Set(bad)], []);
});

// A word the sources give several parts of speech, which both dictionaries give forms stressed on
// different syllables (recall: the verb /rɪˈkɔːl/, the noun also /ˈriːkɔːl/), lists those forms in
// orders of their own: a card's two transcriptions must be of one sense, stressed alike.
test('english: a card of a word stressed by sense has both transcriptions of one sense', () => {
  const { words } = read('generator/source-senses.json');
  const stresses = (forms) => new Set(forms.map(primarySyllable)).size;
  const bySense = Object.entries(words).filter(([, { pos, br, am }]) => pos.length > 1 && stresses(br) > 1 && stresses(am) > 1)
    .map(([word]) => word);
  assert.ok(bySense.length >= 3);
  const bad = entries.filter((e) => bySense.includes(spoken(e.word).toLowerCase()) && e.phon_br && e.phon_n_am)
    .filter((e) => primarySyllable(e.phon_br) !== primarySyllable(e.phon_n_am))
    .map((e) => `${e.word} (${e.pos}) ${e.phon_br} ${e.phon_n_am}`);
  assert.deepEqual(bad, []);
});

// A word whose entries sound different by part of speech (a heteronym) keeps its noun or
// adjective form inside a noun phrase and its verb form as a phrase's leading verb (bank transfer,
// close a deal).
test('english: the words of a phrase take the sense they have in it', () => {
  const bare = (t) => t.replace(/[/ˈˌ]/g, '');
  // word -> part of speech -> British form, of its single-word entries and of the forms written out
  const forms = new Map();
  for (const e of entries.filter((x) => !/[\s-]/.test(x.word) && x.phon_br)) {
    const key = e.word.toLowerCase();
    forms.set(key, { ...forms.get(key), [firstPos(e)]: bare(e.phon_br) });
  }
  for (const [word, byPos] of Object.entries(senseForms)) {
    for (const [pos, form] of Object.entries(byPos)) {
      if (Array.isArray(form)) forms.set(word, { ...forms.get(word), [pos]: bare(form[0]) });
    }
  }
  const bad = [];
  let checked = 0;
  for (const e of entries.filter((x) => /\s/.test(spoken(x.word)) && x.phon_br)) {
    const words = spoken(e.word).split(/\s+/);
    const sounds = bare(e.phon_br).split(' ');
    if (sounds.length !== words.length) continue;
    const verbal = e.pos === 'verb' || e.pos === 'phrasal verb' || ['a', 'an', 'the'].includes(words[1]?.toLowerCase());
    words.forEach((w, k) => {
      const f = forms.get(w.toLowerCase()) ?? {};
      if (new Set(Object.values(f)).size < 2) return;
      const expected = k === 0 && verbal ? f.verb : f.noun ?? f.adjective;
      if (!expected) return;
      checked += 1;
      if (sounds[k] !== expected) bad.push(`${e.word} ${e.phon_br}: ${w} should sound /${expected}/`);
    });
  }
  assert.ok(checked >= 3);
  assert.deepEqual(bad, []);
});

// British /ɑː/ of the BATH words (sample, master) stays in the words made from them (sampling,
// master's): a word that adds an ending to another entry's word keeps that word's /ɑː/.
test("english: a word made from another, or standing in a phrase, keeps its British /ɑː/", () => {
  const british = new Map(entries.filter((e) => !/[\s-]/.test(e.word) && e.phon_br).map((e) => [e.word.toLowerCase(), e.phon_br]));
  const bad = [];
  for (const e of entries.filter((x) => x.phon_br)) {
    const first = spoken(e.word).split(/\s+/)[0].toLowerCase();
    const stem = [/'s$/, /s$/, /ing$/, /er$/, /ed$/, /ly$/].map((end) => first.replace(end, ''))
      .flatMap((s) => [s, `${s}e`]).find((s) => s !== first && british.get(s)?.includes('ɑː'));
    const own = e.phon_br.slice(1).split(' ')[0];
    if (stem && !own.includes('ɑː') && own.includes('æ')) bad.push(`${e.word} ${e.phon_br} (${stem} ${british.get(stem)})`);
    // Each word of a phrase as its own entry has it (random sample).
    const words = spoken(e.word).split(/\s+/);
    const pieces = e.phon_br.slice(1, -1).split(' ');
    if (words.length < 2 || words.length !== pieces.length) continue;
    words.forEach((w, k) => {
      const alone = british.get(w.toLowerCase());
      if (alone?.includes('ɑː') && !pieces[k].includes('ɑː') && pieces[k].includes('æ')) bad.push(`${e.word} ${e.phon_br} (${w} ${alone})`);
    });
  }
  assert.deepEqual([...new Set(bad)], []);
});

// Prefixes that the dictionaries' first forms get wrong: an unstressed un-, con-, in- assimilated
// to /ŋ/ (unconventional, congratulate),
// CMUdict's stressed /ˌriː/ for a weak re- (require), and a verb of over- or under- and a verb
// stressed on its prefix (undertake, overcome).
test('english: prefixes keep their own sound and leave the stress to the word they join', () => {
  const words = new Set(entries.map((e) => e.word.toLowerCase()));
  const bad = [];
  for (const e of entries.filter((x) => x.phon_br && x.phon_n_am)) {
    const first = spoken(e.word).split(/\s+/)[0].toLowerCase();
    bad.push(...both(e).filter((t) => /^\/ˌ?(kə|ɪ|ʌ|ə|e)ŋ([ˌ]?[kɡ][^/]*ˈ|ˈ[kɡ])/.test(t)).map((t) => `${e.word} ${t}`));
    if (/^\/rɪˈ/.test(e.phon_br) && /^\/ˌriː?ˈ/.test(e.phon_n_am)) bad.push(`${e.word} ${e.phon_n_am}`);
    const prefixed = /^(over|under)([a-z]{3,})$/.exec(e.word);
    if (prefixed && firstPos(e) === 'verb' && words.has(prefixed[2])) {
      bad.push(...both(e).filter((t) => primarySyllable(t) < 2).map((t) => `${e.word} (verb) ${t}`));
    }
  }
  assert.deepEqual([...new Set(bad)], []);
});

// Fast-speech forms a source gives as the citation form: the /k/ of -nct- and -nx- dropped before
// /ʃ/ (sanction /ˈsæŋʃən/).
test('english: the /k/ of -nct- and -nx- stays before /ʃ/', () => {
  const bad = entries.filter((e) => /nct|nx/i.test(e.word))
    .flatMap((e) => both(e).filter((t) => /ŋʃ/.test(t)).map((t) => `${e.word} ${t}`));
  assert.deepEqual(bad, []);
});

// A source's slips at a word's start: CMUdict's weak /ə/ for the prefixes un-, up- and um- of a
// content word (unplug, upset, umbrella), and a secondary stress on the syllable before a word's primary that the other standard
// does not give the same word (enjoy /ˌenˈdʒɔɪ/, financial /ˌfaɪˈnænʃəl/, virtual reality), but
// for British re- "again" (redecorate /ˌriːˈdekəreɪt/).
test('english: a word begins as both standards cite it', () => {
  const content = new Set(['noun', 'verb', 'adjective', 'adverb']);
  const bad = [];
  const leadSyllable = (word, marked) => new RegExp(`^${marked ? 'ˌ' : ''}([^ˈˌ]+)ˈ`).exec(word)?.[1];
  for (const e of entries.filter((x) => x.phon_br && x.phon_n_am)) {
    if (/^u[nmp]/i.test(e.word) && content.has(firstPos(e)) && /^\/ˌ?ʌ/.test(e.phon_br) && /^\/ˌ?ə/.test(e.phon_n_am)) {
      bad.push(`${e.word} ${e.phon_n_am}`);
    }
    const br = e.phon_br.slice(1, -1).split(' ');
    const am = e.phon_n_am.slice(1, -1).split(' ');
    if (br.length !== am.length) continue;
    br.forEach((brWord, k) => {
      for (const [own, other, british] of [[brWord, am[k], true], [am[k], brWord, false]]) {
        const marked = leadSyllable(own, true);
        const bare = leadSyllable(other, false);
        const reAgain = british && marked?.includes('iː');
        if (marked && bare && !reAgain && syllables(marked) === 1 && syllables(bare) === 1) bad.push(`${e.word} ${own}`);
      }
    });
  }
  assert.deepEqual(bad, []);
});

// CMUdict's vowel slips at a word's end: a long /iː/ shortened in a closed final syllable
// (magazine /ˈmæɡəzin/), and /iːr/ and /uːr/ for the /ɪr/ of here and the /ʊr/ of poor, also before a
// vowel where British has /ɪə/, /ʊə/ (query /ˈkwɪri/), and the /əw/ glide for a weak /u/ before a vowel
// (actual /ˈæktʃəwəl/).
test('english: American keeps /iː/ where British has it in a closed final syllable, and writes /ɪr/ and /ʊr/', () => {
  const bad = [];
  for (const e of entries.filter((x) => x.phon_br && x.phon_n_am)) {
    const br = /iː([^ˈˌ/ iːɪeæʌɑɔəuʊaoɜ]+)\/$/.exec(e.phon_br);
    if (br && e.phon_n_am.endsWith(`i${br[1]}/`)) bad.push(`${e.word} ${e.phon_n_am}`);
    if (/[iu]ːr(?![iɪeæʌɑɔəuʊaoɜ])/.test(e.phon_n_am)) bad.push(`${e.word} ${e.phon_n_am}`);
    if (/əw(?=[iɪeæʌɑɔəuʊaoɜ])/.test(e.phon_n_am) && !/w/i.test(e.word.slice(1))) bad.push(`${e.word} ${e.phon_n_am}`);
    if ((/iːr(?=[iɪeæʌɑɔəuʊaoɜ])/.test(e.phon_n_am) && /ɪə/.test(e.phon_br))
      || (/uːr(?=[iɪeæʌɑɔəuʊaoɜ])/.test(e.phon_n_am) && /ʊə/.test(e.phon_br))) bad.push(`${e.word} ${e.phon_n_am}`);
  }
  assert.deepEqual(bad, []);
});

// CMUdict's vowel slips against the American learners' dictionaries: the /ɑː/ of speakers who merge
// the THOUGHT vowel with LOT where British has /ɔː/ (awe, cause, audience), a content word's final
// /u/ (value /ˈvælju/), and a stressless /iː/ before a vowel after the primary (immediately
// /ɪˈmiːdiːətli/).
test('english: American cites /ɔː/, a final /uː/ and the weak /i/ before a vowel as its dictionaries do', () => {
  const content = new Set(['noun', 'verb', 'adjective', 'adverb']);
  const bad = [];
  for (const e of entries.filter((x) => x.phon_br && x.phon_n_am)) {
    const br = e.phon_br.slice(1, -1).split(' ');
    const am = e.phon_n_am.slice(1, -1).split(' ');
    if (content.has(firstPos(e)) && /u(?=[ /])/.test(e.phon_n_am)) bad.push(`${e.word} ${e.phon_n_am}`);
    am.forEach((word, k) => {
      const mine = [...word.matchAll(VOWEL)];
      const theirs = br.length === am.length ? br[k].match(VOWEL) ?? [] : [];
      mine.forEach((m, i) => {
        if (i >= theirs.length || /ɪə|ʊə/.test(theirs.slice(0, i + 1).join(' '))) return;
        if (m[0] === 'ɑː' && theirs[i] === 'ɔː' && word[m.index + 2] !== 'r') bad.push(`${e.word} ${e.phon_n_am}`);
      });
      const primary = word.indexOf('ˈ');
      const afterPrimary = primary < 0 ? '' : word.slice(primary).replace(VOWEL_HEAD, '');
      if (/[^ˈˌ]iː(?=[əɪeæʌ])/.test(afterPrimary)) bad.push(`${e.word} ${e.phon_n_am}`);
    });
  }
  assert.deepEqual(bad, []);
});

// A phrasal verb's adverb particle carries its stress (log in, hand in), though the same words as
// prepositions are weak.
test('english: a phrasal verb ending in a particle is stressed on the particle', () => {
  const bad = entries.filter((e) => ['verb', 'phrasal verb'].includes(firstPos(e)) && /\s(in|on|by)$/.test(spoken(e.word)))
    .flatMap((e) => both(e).filter((t) => !/ˈ\S*\/$/.test(t)).map((t) => `${e.word} ${t}`));
  assert.deepEqual(bad, []);
});

// Syllables as dictionaries divide them: a prefix keeps its consonant ahead of the stress (unable
// /ʌnˈeɪbəl/, dislike /dɪsˈlaɪk/, translate /trænsˈleɪt/); an unstressed /u/ before a vowel is weak
// (punctual /ˈpʌŋktʃuəl/, situation /ˌsɪtʃuˈeɪʃən/), and so is an unstressed /ɪ/ (video /ˈvɪdiəʊ/);
// an unstressed en-, em-, ex-, ec- has /ɪ/ (enjoy /ɪnˈdʒɔɪ/); American cites /ɪ/ where British has it
// in an unstressed e-, en-, ex-, re-, pre-, de- (essential /ɪˈsenʃəl/, relation /rɪˈleɪʃən/, receive
// /rɪˈsiːv/, not CMUdict's /rəˈsiːv/) and /ə/ where
// British has it in ac-, ad- (accept /əkˈsept/).
test('english: prefixes keep their consonant, weak /u/ and /ɪ/ stand where dictionaries cite them', () => {
  const bad = [];
  const lead = (vowel) => new RegExp(`^([^ˈˌ${'iɑɔuɜeaɪæʌɒʊoə'}]*)${vowel}(?=[^ˈˌiɑɔuɜeaɪæʌɒʊoə]*ˈ)`);
  for (const e of entries.filter((x) => x.phon_br && x.phon_n_am && !/\s/.test(x.word))) {
    const word = e.word.toLowerCase();
    for (const t of both(e)) {
      if ((/^un[aeiou]/.test(word) && /^\/ˌ?ʌˈn/.test(t))
        || (/^dis[aeioulmnw]/.test(word) && /^\/ˌ?dɪˈs/.test(t))
        || (/^trans[aeioulmnw]/.test(word) && /^\/ˌ?trænˈs/.test(t))
        || /(?<=[/ iɑɔuɜeaɪæʌɒʊoəː][^ˈˌ /iɑɔuɜeaɪæʌɒʊoəː]*)uː(?=[iɑɔuɜeaɪæʌɒʊoə])/.test(t)
        || /(?<=[/ iɑɔuɜeaɪæʌɒʊoəː][^ˈˌ /iɑɔuɜeaɪæʌɒʊoəː]*)(?<![əao])ʊ(?=[ˈˌ]?[iɑɔuɜeaɪæʌɒʊo])/.test(t)
        || /(?<=[/ iɑɔuɜeaɪæʌɒʊoəː][^ˈˌ /iɑɔuɜeaɪæʌɒʊoəː]*)(?<![eaɔ])ɪ(?=[ˈˌ]?[iɑɔuɜeaɪæʌɒʊo])/.test(t)
        || (/^(en|em|ex|ec)/.test(word) && /^\/e[^ˈˌ iɑɔuɜeaɪæʌɒʊoə]+ˈ/.test(t))) bad.push(`${e.word} ${t}`);
    }
    const pairs = [['e', 'ɪ'], ['æ', 'ə'], ['i(?!ː)(?=[^ˈˌiɑɔuɜeaɪæʌɒʊoə]*ˈ[^iɑɔuɜeaɪæʌɒʊoə])', 'ɪ']];
    if (/^(re|pre|de|e)/.test(word)) pairs.push(['ə', 'ɪ']);
    for (const [full, weak] of pairs) {
      const mine = lead(full).exec(e.phon_n_am.slice(1));
      const theirs = lead(weak).exec(e.phon_br.slice(1));
      if (mine && theirs && mine[1] === theirs[1]) bad.push(`${e.word} ${e.phon_n_am}`);
    }
  }
  assert.deepEqual(bad, []);
});

// A secondary stress on a word's first syllable well ahead of its primary that one source gives and
// the other leaves out (British /ʌnkənˈvenʃənəl/ beside American /ˌʌnkənˈvenʃənəl/).
test('english: both standards show the same lead secondary stress where they stress alike', () => {
  const first = (t) => (t.match(VOWEL)?.[0] ?? '').replace('əʊ', 'oʊ').replace('ɒ', 'ɑː');
  const bad = entries.filter((e) => e.phon_br && e.phon_n_am && !/ /.test(e.phon_br) && !/ /.test(e.phon_n_am))
    .filter((e) => /^\/ˌ/.test(e.phon_br) !== /^\/ˌ/.test(e.phon_n_am))
    .filter((e) => !/ˌ/.test(/^\/ˌ/.test(e.phon_br) ? e.phon_n_am : e.phon_br))
    .filter((e) => first(e.phon_br) === first(e.phon_n_am) && primarySyllable(e.phon_br) >= 2
      && primarySyllable(e.phon_br) === primarySyllable(e.phon_n_am))
    .map((e) => `${e.word} ${e.phon_br} ${e.phon_n_am}`);
  assert.deepEqual(bad, []);
});

// American has no /j/ after /t/, /d/ and /s/ before /uː/ (tuition /tuˈɪʃən/, tissue /ˈtɪʃuː/), and
// CMUdict's /u/ in a closed final syllable is cited long (volume /ˈvɑːljuːm/); a weak preposition
// inside a phrase keeps its weak vowel (per capita /pər ˈkæpɪtə/).
test('english: American drops the yod after t, d, s, keeps final /uː/ long and phrases weak', () => {
  const bad = entries.filter((e) => e.phon_n_am).filter((e) => /[tds]j[uʊ]/.test(e.phon_n_am)
    || /u[^iɑɔuɜeaɪæʌɒʊoəː/ ˈˌ]+[ /]/.test(e.phon_n_am)
    || (/\s/.test(spoken(e.word)) && /(^|\s)per\s/i.test(e.word) && /pɜː/.test(e.phon_n_am)))
    .map((e) => `${e.word} ${e.phon_n_am}`);
  assert.deepEqual(bad, []);
});

// Inside a phrase a function word is unstressed and takes its weak form in both standards
// (open an account /ˌoʊpən ən əˈkaʊnt/); only a particle that ends a phrasal verb is stressed.
test('english: function words inside a phrase take their weak form', () => {
  const FUNCTION = new Set(['a', 'an', 'the', 'of', 'to', 'for', 'at', 'and', 'as', 'from', 'than']);
  const bad = entries.flatMap((e) => {
    const words = spoken(e.word).toLowerCase().split(/\s+/);
    if (words.length < 2 || /-/.test(e.word)) return [];
    return [e.phon_br, e.phon_n_am].filter(Boolean).flatMap((phon) => {
      const said = phon.replace(/\//g, '').split(/\s+/);
      if (said.length !== words.length) return [];
      return words.some((w, k) => FUNCTION.has(w) && k < words.length - 1 && /[ɑɔuɜeaæʌɒoː]/.test(said[k].replace(/[ˈˌ]/g, '')))
        ? [`${e.word} ${phon}`] : [];
    });
  });
  assert.deepEqual(bad, []);
});

// Learners' dictionaries mark a secondary stress on a full vowel ahead of a main stress that has
// two or more syllables before it (valuation /ˌvæljuˈeɪʃən/, electrician /ɪˌlekˈtrɪʃən/), a
// diphthong and the vowel after it being two (violin /ˌvaɪəˈlɪn/).
// dis- two syllables or more before the main stress carries a secondary stress (disagree /ˌdɪsəˈɡriː/).
test('english: a dis- word stressed two syllables after dis- or later marks dis- with a secondary stress', () => {
  const dis = entries.filter((e) => /^dis/i.test(spoken(e.word)) && !/[\s-]/.test(spoken(e.word)));
  assert.ok(dis.some((e) => e.word === 'disagree'));
  const bad = dis.flatMap((e) => both(e).filter((t) => /^\/dɪs/.test(t) && !/ˌ/.test(t)
    && (t.slice(1, t.indexOf('ˈ')).match(VOWEL) ?? []).length >= 2).map((t) => `${e.word} ${t}`));
  assert.deepEqual(bad, []);
});

test('english: a long word with a full vowel before its main stress marks a secondary stress', () => {
  const bad = entries.flatMap((e) => {
    if (/[\s-]/.test(spoken(e.word))) return [];
    return [e.phon_br, e.phon_n_am].filter((phon) => {
      if (!phon || /ˌ/.test(phon) || !/ˈ/.test(phon)) return false;
      const before = phon.slice(1, phon.indexOf('ˈ')).match(VOWEL) ?? [];
      return before.length >= 2 && before.some((v) => !['ə', 'ɪ', 'i', 'u', 'ʊ'].includes(v));
    }).map((phon) => `${e.word} ${phon}`);
  });
  assert.deepEqual(bad, []);
});

// A stressed syllable never ends in the short /ɪ/ or /ʊ/: a content word of one syllable written so
// (be /bɪ/) carries a weak form.
test('english: a content word of one syllable does not end in a short /ɪ/ or /ʊ/', () => {
  const content = new Set(['noun', 'verb', 'adjective', 'adverb']);
  const bad = entries.filter((e) => content.has(firstPos(e)) && !/\s/.test(spoken(e.word)))
    .flatMap((e) => both(e).filter((t) => syllables(t) === 1 && /(^|[^aeɔoə])[ɪʊ]\/$/.test(t)).map((t) => `${e.word} ${t}`));
  assert.deepEqual(bad, []);
});

// British and American share a word's consonants, but for the yod, the American /w/ glide after /u/
// (actual /ˈæktʃəwəl/), an inserted /t/ or /k/ (ancient /ˈeɪntʃənt/, length /leŋkθ/) and the words
// below, each with what the learners' dictionaries give; elsewhere a difference is one source's slip
// (purity /ˈpjʊərɪi/, cellist /ˈselɪst/, consumption /kənˈsʌmʃən/).
const CONSONANTS_DIFFER = {
  advertisement: 'British /-tɪsmənt/, American /-taɪzmənt/',
  diagnose: 'British ends in /z/, American in /s/',
  docilely: 'British docile has /saɪl/, American /səl/',
  erase: 'British /z/, American /s/',
  excursion: 'British /ʃ/, American /ʒ/',
  herb: 'American drops the /h/',
  salve: 'American drops the /l/',
  sandwich: 'British /dʒ/, American /tʃ/',
  schedule: 'British /ʃ/, American /sk/', scheduled: 'British /ʃ/, American /sk/', reschedule: 'British /ʃ/, American /sk/',
};

const skeleton = (t, word) => t.slice(1, -1).replace(/[ˈˌ ]/g, '').replace(/w/g, /w/i.test(word) ? 'w' : '')
  .replace(VOWEL, '').replace(/[rj]/g, '').replace(/ntʃ/g, 'nʃ').replace(/ŋkθ/g, 'ŋθ').replace(/dʒ/g, 'd')
  .replace(/tʃ/g, 't');
const consonantsDiffer = (e) => e.phon_br && e.phon_n_am && skeleton(e.phon_br, e.word) !== skeleton(e.phon_n_am, e.word);

test('english: British and American share a word\'s consonants but where the standards differ', () => {
  const bad = entries.filter((e) => consonantsDiffer(e) && !CONSONANTS_DIFFER[spoken(e.word).toLowerCase()])
    .map((e) => `${e.word} ${e.phon_br} ${e.phon_n_am}`);
  assert.deepEqual([...new Set(bad)], []);
});

// An exception that no entry needs any more would let a later slip of that word through unseen.
test('english: every exception to the two standards\' agreement states a reason and is needed', () => {
  const bad = [];
  for (const [list, differs] of [[STRESS_DIFFERS, stressDiffers], [CONSONANTS_DIFFER, consonantsDiffer]]) {
    for (const [word, reason] of Object.entries(list)) {
      if (!reason) bad.push(`${word}: no reason`);
      if (!entries.some((e) => spoken(e.word).toLowerCase() === word && differs(e))) bad.push(`${word}: not needed`);
    }
  }
  assert.deepEqual(bad, []);
});

// A function word cited alone is given in its strong form (for /fɔː/, them /ðem/): a weak form where
// the other standard has the strong one is a source's first variant, not the citation form. Words
// weak in both (a, the, and) are cited so by the dictionaries too.
test('english: a word cited alone has its strong form in both standards where one has it', () => {
  const weakOnly = (t) => syllables(t) === 1 && !/[iɑɔuɜeaɪæʌɒʊo]/.test(t);
  const bad = entries.filter((e) => e.phon_br && e.phon_n_am && !/[\s-]/.test(spoken(e.word)))
    .filter((e) => weakOnly(e.phon_br) !== weakOnly(e.phon_n_am))
    .map((e) => `${e.word} ${e.phon_br} ${e.phon_n_am}`);
  assert.deepEqual([...new Set(bad)], []);
});

test('english: a word written as capitals is said by the names of its letters, but for those said as words', () => {
  const SAID_AS_WORDS = new Set(['PIN']);
  const LETTER = { A: 'eɪ', C: 'siː', D: 'diː', E: 'iː', I: 'aɪ', K: 'keɪ', M: 'em', N: 'en', O: 'əʊ', P: 'piː', S: 'es', T: 'tiː', U: 'juː', V: 'viː' };
  const bare = (t) => t.replace(/[/ˈˌ]/g, '');
  const initialisms = entries.filter((e) => /^[A-Z]{2,}$/.test(e.word) && !SAID_AS_WORDS.has(e.word));
  assert.ok(initialisms.some((e) => e.word === 'IT'));
  for (const e of initialisms) {
    const letters = [...e.word].map((l) => LETTER[l]);
    assert.ok(letters.every(Boolean), `${e.word}: a letter name to add to the table`);
    assert.equal(bare(e.phon_br), letters.join(''), `${e.word} ${e.phon_br}`);
    assert.equal(bare(e.phon_n_am), letters.join('').replace('əʊ', 'oʊ'), `${e.word} ${e.phon_n_am}`);
  }
});
