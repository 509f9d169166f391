// Builds the four built-in deck lists, the manifest and nothing else.
// Run by hand from this folder: npm ci && node generate.mjs
// Inputs: the reference word lists in ../shared/deck-sources/ (relative to the project root),
// the team's own writing in data/content/, CMUdict and pinyin-pro from npm, espeak-ng.
import { readFileSync, writeFileSync, readdirSync, existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { pinyin as pinyinPro } from 'pinyin-pro';
import { Transcriber } from './ipa.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const dataDir = resolve(here, '..');
const projectRoot = resolve(dataDir, '..');
const sources = resolve(projectRoot, '../shared/deck-sources');
const contentDir = join(dataDir, 'content');

// ---------------------------------------------------------------- rules
export const CEFR_LEVELS = ['a1', 'a2', 'b1', 'b2', 'c1'];
// Target sizes; a level with fewer words keeps all of them.
export const CEFR_TARGET = { a1: 800, a2: 850, b1: 800, b2: 1400, c1: 1250 };
export const TOEIC_BANDS = [400, 500, 600, 700];
// Share of each band in the merged frequency order (cumulative upper bounds).
export const TOEIC_SHARE = [0.23, 0.49, 0.75, 1.0];
// Grammar words that a business-English deck does not teach.
const TOEIC_SKIP_POS = new Set(['determiner', 'pronoun', 'preposition', 'conjunction',
  'be-verb', 'do-verb', 'have-verb', 'modal auxiliary', 'infinitive-to', 'number']);
export const TOPICS = ['accounting', 'auditing', 'business', 'economics', 'law', 'marketing',
  'banking', 'art', 'finance', 'construction', 'education', 'technology'];
export const HSK_LEVELS = [1, 2, 3, 4, 5, 6];
// Ethnic slurs the source lists carry; a learner's deck never teaches them.
const EXCLUDED_WORDS = new Set(['gook']);
// Closed sets the NGSL leaves out by design although they are among the first words taught.
const NUMBER_AND_CALENDAR_WORDS = new Set([
  'zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten', 'eleven',
  'twelve', 'thirteen', 'fourteen', 'fifteen', 'sixteen', 'seventeen', 'eighteen', 'nineteen',
  'twenty', 'thirty', 'forty', 'fifty', 'sixty', 'seventy', 'eighty', 'ninety', 'hundred',
  'thousand', 'million', 'monday', 'tuesday', 'wednesday', 'thursday', 'friday', 'saturday',
  'sunday', 'january', 'february', 'march', 'april', 'may', 'june', 'july', 'august', 'september',
  'october', 'november', 'december']);

// ---------------------------------------------------------------- helpers
function parseCsv(text) {
  const rows = [];
  let row = [];
  let field = '';
  let quoted = false;
  for (let i = 0; i < text.length; i += 1) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { field += '"'; i += 1; } else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ',') { row.push(field); field = ''; } else if (c === '\n' || c === '\r') {
      if (c === '\r' && text[i + 1] === '\n') i += 1;
      row.push(field); field = '';
      if (row.some((f) => f !== '')) rows.push(row);
      row = [];
    } else field += c;
  }
  if (field !== '' || row.length) { row.push(field); rows.push(row); }
  const [head, ...body] = rows;
  return body.map((r) => Object.fromEntries(head.map((h, k) => [h.trim(), (r[k] ?? '').trim()])));
}

export const wordKey = (w) => w.trim().toLowerCase().normalize('NFC');

const collator = new Intl.Collator('en', { sensitivity: 'base', ignorePunctuation: false });

function readJson(path) { return JSON.parse(readFileSync(path, 'utf8')); }

// Content of one list and level may be split over several files: name.json, name-2.json, ...
// Entries are one per line; a key given twice is an error.
function readContent(name, problems) {
  const base = name.replace(/\.json$/, '');
  const files = existsSync(contentDir)
    ? readdirSync(contentDir).filter((f) => f === `${base}.json` || new RegExp(`^${base}-\\d+\\.json$`).test(f)).sort()
    : [];
  const out = {};
  for (const f of files) {
    const text = readFileSync(join(contentDir, f), 'utf8');
    const seen = new Set();
    for (const m of text.matchAll(/^\s*"((?:[^"\\]|\\.)*)":/gm)) {
      if (seen.has(m[1])) problems.push(`${f}: "${m[1]}" given twice`);
      seen.add(m[1]);
    }
    for (const [k, v] of Object.entries(JSON.parse(text))) {
      if (k in out) problems.push(`${f}: "${k}" also given in another file`);
      out[k] = v;
    }
  }
  return out;
}

// Pretty-printed with two blanks, CR LF line ends, a final line end.
function writeList(name, entries) {
  const text = `${JSON.stringify(entries, null, 2).replace(/\n/g, '\r\n')}\r\n`;
  writeFileSync(join(dataDir, name), text);
  return Buffer.byteLength(text);
}

const slugOf = (w) => w.normalize('NFKD').replace(/[\u0300-\u036f]/g, '').toLowerCase()
  .replace(/[^a-z0-9]+/g, '_').replace(/^_+|_+$/g, '');

// A sense a card leaves out because it sounds otherwise (close the verb /kləʊz/, the adjective
// /kləʊs/) is taught on a card of its own, keyed in the level's content by the word and its part
// of speech ("close (adj)"). The deck holds each word once, so the label keeps the two cards apart
// where it holds both (a sense alone in its deck goes by its word); such cards follow the level's
// entries, in the content's order, so cards seeded before keep their places.
const SENSE_LABELS = { adj: 'adjective', adv: 'adverb', n: 'noun', v: 'verb' };
const senseCardOf = (key) => {
  const m = /^(.+) \((adj|adv|n|v)\)$/.exec(key);
  return m ? { word: m[1], pos: SENSE_LABELS[m[2]] } : null;
};
// `cardOf` reads a content key as the card it adds ({ word, pos }), or null when it adds none.
function senseCards(content, used, cardOf) {
  return Object.entries(content).flatMap(([key, values]) => {
    const card = used.has(key) ? null : cardOf(key);
    if (!card) return [];
    used.add(key);
    return [{ key, ...card, values }];
  });
}
const labelledSense = (canTeach) => (key) => {
  const sense = senseCardOf(key);
  return sense && canTeach(sense) ? sense : null;
};

function unusedKeys(content, used, label, problems) {
  for (const k of Object.keys(content)) {
    if (!used.has(k)) problems.push(`${label}: content for "${k}" matches no entry`);
  }
}

// ---------------------------------------------------------------- frequency
const ngsl = readJson(join(sources, 'ngsl/NGSL.json'));
const ngslRank = new Map(); // word or family member -> rank of the headword
const ngslHeadwords = [];
for (const band of Object.keys(ngsl)) {
  for (const [head, family] of Object.entries(ngsl[band])) {
    ngslHeadwords.push(head);
    const rank = ngslHeadwords.length;
    for (const w of [head, ...family]) if (!ngslRank.has(w)) ngslRank.set(w, rank);
  }
}
// The TSL file lost the accent of one word to a replacement character.
const TSL_SPELLING_FIXES = { 'entr\uFFFDe': 'entrée' };
const tsl = parseCsv(readFileSync(join(sources, 'tsl/TSL_1.2_stats.csv'), 'utf8'))
  .map((r) => ({ word: TSL_SPELLING_FIXES[r.Word] ?? r.Word, rank: Number(r['TSL Rank']) }))
  .sort((a, b) => a.rank - b.rank);
const tslRank = new Map(tsl.map((r) => [r.word.toLowerCase(), r.rank]));

const transcriber = new Transcriber(join(sources, 'britfone/britfone.main.3.0.1.csv'));
// Transcriptions the team fixed by hand, [British, American], for words whose first dictionary
// pronunciation is another word's (the past tense of read, for example).
const ipaPath = join(contentDir, 'ipa-overrides.json');
transcriber.overrides = existsSync(ipaPath) ? readJson(ipaPath) : {};
// Heteronyms: the form of each part of speech, and the sense of entries whose example uses
// another part of speech than the first listed.
const sensePath = join(contentDir, 'ipa-senses.json');
const senses = existsSync(sensePath) ? readJson(sensePath) : { words: {}, entries: {} };
transcriber.senses = senses.words;
transcriber.endStress = new Set((senses.end_stress ?? []).map((w) => w.toLowerCase()));
transcriber.firstStressed = new Set((senses.first_stress ?? []).map((w) => w.toLowerCase()));
const senseOf = (word, group, pos) => senses.entries[`${word}|${group}`] ?? (pos ?? '').split(', ')[0];
// A heteronym's card teaches one sense: of the parts of speech a source gives it, those that sound
// otherwise than the taught one are left out (close a1 is taught as the verb /kləʊz/, not also the
// adjective /kləʊs/).
function taughtPos(word, group, pos) {
  const forms = senses.words[word.toLowerCase()];
  if (!forms || !pos) return pos;
  const formOf = (p) => JSON.stringify(forms[p] ?? forms.any ?? null);
  const taught = formOf(senseOf(word, group, pos));
  const kept = pos.split(', ').filter((p) => formOf(p) === 'null' || formOf(p) === taught);
  return kept.join(', ') || pos;
}

// Frequency order used to trim levels: NGSL rank (a word of an NGSL family takes its headword's
// rank), then TSL rank after the NGSL, then words Britfone holds (its entries are drawn from the
// most frequent English words), then the rest. The NGSL leaves out by design numbers, days,
// months and many everyday concrete words (foods, animals, greetings), so two kinds of words rank
// no lower than 1,000 (the end of the NGSL's first band): words CEFR-J ties to an everyday topic
// (its Core Inventory or Threshold columns), and A1 and A2 words that neither NGSL nor TSL holds;
// in A1, number words, days and months rank first of all.
// Ties: the plain rank, then single words before phrases, shorter before longer, alphabetical.
function frequencyKey(word, everyday = false, level = 'c1') {
  const w = word.toLowerCase();
  const listed = ngslRank.get(w) ?? (tslRank.has(w) ? 3000 + tslRank.get(w) : undefined);
  const rank = listed ?? (transcriber.br.has(w) ? 5000 : 6000);
  const core = everyday || (listed === undefined && (level === 'a1' || level === 'a2'));
  const phrase = /\s/.test(w) ? 1 : 0;
  if (level === 'a1' && NUMBER_AND_CALENDAR_WORDS.has(w)) return [0, rank, phrase, w.length, w];
  return [core ? Math.min(rank, 1000) : rank, rank, phrase, w.length, w];
}
function compareKeys(a, b) {
  for (let i = 0; i < a.length; i += 1) {
    if (a[i] < b[i]) return -1;
    if (a[i] > b[i]) return 1;
  }
  return 0;
}

// ---------------------------------------------------------------- CEFR
export const NOUN_FORM = /(tion|sion|ment|ness|ity|ing)$/;
const POS_NAMES = { 'be-verb': 'verb', 'do-verb': 'verb', 'have-verb': 'verb',
  'modal auxiliary': 'modal verb', 'infinitive-to': 'infinitive marker' };
const posText = (list) => [...new Set(list.map((p) => POS_NAMES[p] ?? p))].join(', ');

function headwordOf(raw) {
  // "a.m./A.M./am/AM" -> "a.m."; "colour/color" -> "colour"
  return raw.split('/')[0].trim();
}

// Misspelt headwords in the Octanove C1 rows. [level, headword, pos] -> [headword, pos]
const CEFR_ROW_FIXES = new Map([
  ['C1|chauffer|noun', ['chauffeur', 'noun']],
  ['C1|chauffer|verb', ['chauffeur', 'verb']],
  ['C1|unscathing|adjective', ['unscathed', 'adjective']],
]);
// Rows whose part of speech is wrong for the word, each with the part of speech the word has there
// (null: none, the row is left out) and the reason. [level|headword|pos] -> [pos, reason]. A row that
// gives a level only the rare sense of an everyday word stands for both, the everyday one first:
// [[pos, its own pos], reason].
const sourceSlips = readJson(join(contentDir, 'source-slips.json'));

// A word as CEFR-J may list it: itself, its singular (sales, savings) and its American spelling
// (labour, centre, licence, programme).
function spellingsOf(word) {
  const w = word.toLowerCase();
  const singular = [w.replace(/ies$/, 'y'), w.replace(/s$/, '')].filter((s) => s !== w);
  const american = [w.replace(/our$/, 'or'), w.replace(/([^aeiou])re$/, '$1er'), w.replace(/ence$/, 'ense'),
    w.replace(/mme$/, 'm'), w.replace(/is(e|ation)$/, 'iz$1')].filter((s) => s !== w);
  return [w, ...singular, ...american];
}

function buildCefr(problems) {
  const rows = [
    ...parseCsv(readFileSync(join(sources, 'cefrj/cefrj-vocabulary-profile-1.5.csv'), 'utf8')),
    ...parseCsv(readFileSync(join(sources, 'cefrj/octanove-vocabulary-profile-c1c2-1.0.csv'), 'utf8')),
  ].flatMap((r) => {
    const fix = CEFR_ROW_FIXES.get(`${r.CEFR}|${r.headword}|${r.pos}`);
    const slip = sourceSlips[`${r.CEFR}|${r.headword}|${r.pos}`];
    if (fix) return [{ ...r, headword: fix[0], pos: fix[1], sourcePos: fix[1] }];
    return [slip ? slip[0] : r.pos].flat().map((pos) => ({ ...r, pos, sourcePos: r.pos }));
  });
  const byLevel = Object.fromEntries(CEFR_LEVELS.map((l) => [l, new Map()]));
  const posOf = new Map();
  const sourceSenses = new Set(); // level|word|pos as the rows give them
  const levelSenses = new Set(); // the same with the slips mended
  const headwordSenses = new Map(); // headword as spelt -> its parts of speech over every level
  for (const r of rows) {
    const level = r.CEFR.toLowerCase();
    if (!byLevel[level] || !r.headword) continue;
    const word = headwordOf(r.headword);
    if (EXCLUDED_WORDS.has(word.toLowerCase())) continue;
    const key = wordKey(word);
    const m = byLevel[level];
    if (r.sourcePos) sourceSenses.add(`${level}|${key}|${POS_NAMES[r.sourcePos] ?? r.sourcePos}`);
    if (r.pos === null) continue;
    levelSenses.add(`${level}|${key}|${POS_NAMES[r.pos] ?? r.pos}`);
    if (r.pos) headwordSenses.set(word, [...new Set([...(headwordSenses.get(word) ?? []), POS_NAMES[r.pos] ?? r.pos])]);
    if (!posOf.has(key)) posOf.set(key, []);
    if (r.pos && !posOf.get(key).includes(r.pos)) posOf.get(key).push(r.pos);
    // Two headwords spelt alike but for case (may and the month May, the title Miss and miss) are two
    // words: the second is taught on a sense card of its own, never merged into the first's card.
    if (m.has(key) && m.get(key).word !== word) continue;
    if (!m.has(key)) m.set(key, { word, pos: [], everyday: false });
    if (r['CoreInventory 1'] || r['CoreInventory 2'] || r.Threshold) m.get(key).everyday = true;
    if (r.pos && !m.get(key).pos.includes(r.pos)) m.get(key).pos.push(r.pos);
  }
  // A compound's first word counts as a noun when CEFR-J gives it as a noun and never as an
  // adjective, or when it is made as one (a -tion, -ment, -ness, -ity word or an -ing form: steering wheel).
  transcriber.nounLike = (w) => {
    const pos = spellingsOf(w).map((s) => posOf.get(wordKey(s))).find(Boolean) ?? [];
    if (pos.length) return pos.includes('noun') && !pos.includes('adjective');
    return NOUN_FORM.test(w.toLowerCase());
  };
  transcriber.partsOfSpeech = (w) => posOf.get(wordKey(w));
  const sourceCounts = {};
  const entries = [];
  const byKey = new Map();
  for (const level of CEFR_LEVELS) {
    const all = [...byLevel[level].values()];
    sourceCounts[level] = all.length;
    const ranked = all
      .sort((a, b) => compareKeys(frequencyKey(a.word, a.everyday, level), frequencyKey(b.word, b.everyday, level)));
    if (process.env.SHOW_TRIMMED === level) console.log(ranked.slice(CEFR_TARGET[level]).map((x) => x.word).join(' '));
    const kept = ranked.slice(0, CEFR_TARGET[level])
      .sort((a, b) => collator.compare(a.word, b.word) || (a.word < b.word ? -1 : 1));
    const content = readContent(`cefr-${level}.json`, problems);
    const used = new Set();
    // A part of speech the level teaches on a sense card of its own is left off the word's card.
    const ownCards = new Set(Object.keys(content).map(senseCardOf).filter(Boolean)
      .map((sense) => `${wordKey(sense.word)}|${sense.pos}`));
    const cardPos = (item) => posText(item.pos.filter((p) => !ownCards.has(`${wordKey(item.word)}|${POS_NAMES[p] ?? p}`)));
    for (const item of kept) {
      const c = content[item.word];
      if (c) used.add(item.word);
      const [meaningVi, example, exampleVi, definition] = c ?? [];
      // "word|level" in the overrides fixes one CEFR entry (heteronyms such as live).
      const levelFix = transcriber.overrides[`${item.word}|${level}`];
      const entry = {
        word: item.word,
        type: taughtPos(item.word, level, cardPos(item)),
        cefr: level,
        phon_br: levelFix?.[0] ?? transcriber.british(item.word, senseOf(item.word, level, cardPos(item))),
        phon_n_am: levelFix?.[1] ?? transcriber.american(item.word, senseOf(item.word, level, cardPos(item))),
        definition: definition ?? null,
        meaning_vi: meaningVi ?? null,
        example: example ?? null,
        example_vi: exampleVi ?? null,
      };
      entries.push(entry);
      const k = wordKey(item.word);
      if (!byKey.has(k)) byKey.set(k, entry);
    }
    // A sense card teaches a part of speech the sources give the word in this level; a plain key
    // teaches a word the rows give this level but the trimmed level left out (quiet, an A1 adjective
    // beside the B2 noun), with the parts of speech the rows give it here.
    const taughtSense = labelledSense(({ word, pos }) => levelSenses.has(`${level}|${wordKey(word)}|${pos}`));
    const trimmedWord = (key) => {
      const item = byLevel[level].get(wordKey(key));
      return item && !kept.includes(item) ? { word: item.word, pos: taughtPos(item.word, level, cardPos(item)) } : null;
    };
    const added = senseCards(content, used, (key) => taughtSense(key) ?? trimmedWord(key));
    // The label only tells a card from another sense of its word in the same deck.
    const cardsOfWord = (word) => kept.filter((item) => wordKey(item.word) === wordKey(word)).length
      + added.filter((card) => wordKey(card.word) === wordKey(word)).length;
    for (const card of added) {
      const [meaningVi, example, exampleVi, definition] = card.values;
      const sense = senseCardOf(card.key) ? card.pos : senseOf(card.word, level, card.pos);
      entries.push({
        word: cardsOfWord(card.word) > 1 ? card.key : card.word,
        type: card.pos,
        cefr: level,
        phon_br: transcriber.british(card.word, sense),
        phon_n_am: transcriber.american(card.word, sense),
        definition: definition ?? null,
        meaning_vi: meaningVi ?? null,
        example: example ?? null,
        example_vi: exampleVi ?? null,
      });
    }
    unusedKeys(content, used, `cefr-${level}.json`, problems);
  }
  return { entries, sourceCounts, byKey, posOf, sourceSenses, headwordSenses };
}

// ---------------------------------------------------------------- topic
function buildTopic(problems) {
  const entries = [];
  for (const topic of TOPICS) {
    const content = readContent(`topic-${topic}.json`, problems);
    const words = Object.keys(content)
      .sort((a, b) => collator.compare(a, b) || (a < b ? -1 : 1));
    for (const word of words) {
      const [type, definition, meaningVi, example, exampleVi] = content[word];
      entries.push({
        topic,
        word,
        type: taughtPos(word, topic, type ?? null),
        phon_br: transcriber.british(word, senseOf(word, topic, type)),
        phon_n_am: transcriber.american(word, senseOf(word, topic, type)),
        definition: definition ?? null,
        example: example ?? null,
        meaning_vi: meaningVi ?? null,
        example_vi: exampleVi ?? null,
      });
    }
  }
  return { entries };
}

// ---------------------------------------------------------------- TOEIC
function buildToeic(cefr, problems) {
  // Each word's place is its relative rank in its own list (NGSL rank / 2,801 or TSL rank /
  // 1,248); the two lists are merged on that place and cut into four bands by TOEIC_SHARE.
  const seen = new Set(EXCLUDED_WORDS);
  const merged = [];
  ngslHeadwords.forEach((w, i) => {
    const pos = cefr.posOf.get(wordKey(w)) ?? [];
    if (pos.length && pos.every((p) => TOEIC_SKIP_POS.has(p))) return;
    if (seen.has(wordKey(w))) return;
    seen.add(wordKey(w));
    merged.push({ word: w, place: (i + 1) / ngslHeadwords.length, order: 0 });
  });
  const droppedGrammar = ngslHeadwords.length - merged.length;
  tsl.forEach((r) => {
    if (seen.has(wordKey(r.word))) return;
    seen.add(wordKey(r.word));
    merged.push({ word: r.word, place: r.rank / tsl.length, order: 1 });
  });
  merged.sort((a, b) => a.place - b.place || a.order - b.order);
  const contents = Object.fromEntries(TOEIC_BANDS.map((b) => [b, readContent(`toeic-${b}.json`, problems)]));
  const used = Object.fromEntries(TOEIC_BANDS.map((b) => [b, new Set()]));
  const bands = Object.fromEntries(TOEIC_BANDS.map((b) => [b, []]));
  merged.forEach((m, i) => {
    const band = TOEIC_BANDS[TOEIC_SHARE.findIndex((s) => (i + 1) / merged.length <= s + 1e-9)];
    bands[band].push(m);
  });
  const entries = [];
  let fromCefr = 0;
  for (const band of TOEIC_BANDS) {
    bands[band].sort((a, b) => collator.compare(a.word, b.word) || (a.word < b.word ? -1 : 1));
    for (const m of bands[band]) {
      const own = contents[band][m.word];
      if (own) used[band].add(m.word);
      const twin = cefr.byKey.get(wordKey(m.word));
      // A word without its own TOEIC content reuses the content of its CEFR entry.
      let meaningVi = null; let example = null; let exampleVi = null; let pos = null;
      if (own) [meaningVi, example, exampleVi, pos] = own;
      else if (twin && twin.meaning_vi) {
        ({ meaning_vi: meaningVi, example, example_vi: exampleVi } = twin);
        pos = twin.type;
        fromCefr += 1;
      }
      if (!pos) pos = posText(cefr.posOf.get(wordKey(m.word)) ?? []) || null;
      pos = taughtPos(m.word, band, pos);
      entries.push({
        word: m.word,
        slug: slugOf(m.word),
        band,
        pos,
        meaning_vi: meaningVi ?? null,
        example: example ?? null,
        example_vi: exampleVi ?? null,
        phon_br: transcriber.british(m.word, senseOf(m.word, band, pos)),
        phon_n_am: transcriber.american(m.word, senseOf(m.word, band, pos)),
      });
    }
    // A sense card teaches another part of speech of a word of this band.
    const bandWords = new Set(bands[band].map((m) => wordKey(m.word)));
    for (const card of senseCards(contents[band], used[band], labelledSense(({ word }) => bandWords.has(wordKey(word))))) {
      const [meaningVi, example, exampleVi] = card.values;
      entries.push({
        word: card.key,
        slug: slugOf(card.key),
        band,
        pos: card.pos,
        meaning_vi: meaningVi ?? null,
        example: example ?? null,
        example_vi: exampleVi ?? null,
        phon_br: transcriber.british(card.word, card.pos),
        phon_n_am: transcriber.american(card.word, card.pos),
      });
    }
    unusedKeys(contents[band], used[band], `toeic-${band}.json`, problems);
  }
  return { entries, droppedGrammar, fromCefr, sourceCount: ngslHeadwords.length + tsl.length };
}

// ---------------------------------------------------------------- HSK
const TONE_MARKS = { ā: 1, á: 2, ǎ: 3, à: 4, ē: 1, é: 2, ě: 3, è: 4, ī: 1, í: 2, ǐ: 3, ì: 4, ō: 1, ó: 2,
  ǒ: 3, ò: 4, ū: 1, ú: 2, ǔ: 3, ù: 4, ǖ: 1, ǘ: 2, ǚ: 3, ǜ: 4, ń: 2, ň: 3, ǹ: 4, ḿ: 2 };
const toneOf = (syl) => { for (const ch of syl) if (TONE_MARKS[ch.toLowerCase()]) return TONE_MARKS[ch.toLowerCase()]; return 5; };
const flat = (p) => p.toLowerCase().replace(/u:/g, 'ü').replace(/\s+/g, '').replace(/ér$/, 'r');
const bare = (p) => flat(p).normalize('NFD').replace(/[\u0300-\u030c]/g, '').normalize('NFC');
// The list's reading agrees with pinyin-pro when the letters match and every tone matches,
// a neutral tone in the list standing for any tone (pinyin-pro gives citation tones).
function agrees(listPinyin, proSyllables) {
  const a = listPinyin.trim().split(/\s+/);
  if (bare(a.join('')) !== bare(proSyllables.join(''))) return false;
  if (a.length !== proSyllables.length) return true;
  return a.every((s, i) => toneOf(s) === 5 || toneOf(s) === toneOf(proSyllables[i]));
}

// Erhua is written joined to the syllable it changes (yī huìr), as dictionaries write it; a toned
// ér (女儿 nǚ ér) is a syllable of its own.
function joinErhua(word, syllables) {
  const last = syllables.at(-1);
  if (syllables.length < 2 || !word.endsWith('儿') || !/^e?r$/.test(last)) return syllables;
  return [...syllables.slice(0, -2), `${syllables.at(-2)}r`];
}

// The listing capitalises proper names, and some common nouns with them (华裔, 互联网, 礼拜天):
// a capital stays only on names of places, languages, festivals and institutions, which end in
// one of these characters; dictionaries write the others in lower case.
const PROPER_NAME_END = /[京国洲江城语文节院旦]$/u;
// A river's, lake's or mountain's one-syllable generic is written apart with its own capital (长江 Cháng
// Jiāng, as Huáng Hé); 长城 Cháng chéng is one word.
const SEPARATE_GENERIC = /^.+[江河湖山]$/u;
function nameCase(word, syllables) {
  if (!PROPER_NAME_END.test(word)) return syllables.map((s) => s.toLowerCase());
  if (!SEPARATE_GENERIC.test(word)) return syllables;
  const last = syllables.at(-1);
  return [...syllables.slice(0, -1), last[0].toUpperCase() + last.slice(1)];
}

// Of the readings a list gives, the one pinyin-pro gives for the word; failing that the first
// reading that is not a proper name (capitalised), failing that the first.
function pickReading(word, all) {
  const expected = pinyinPro(word, { toneSandhi: false });
  const proSyllables = pinyinPro(word, { toneSandhi: false, type: 'array' });
  // Lower-case readings first: a capitalised one is a proper name (surname, dynasty).
  const readings = [...all.filter((r) => r[0] === r[0].toLowerCase()),
    ...all.filter((r) => r[0] !== r[0].toLowerCase())];
  return readings.find((r) => flat(r) === flat(expected))
    ?? readings.find((r) => agrees(r, proSyllables))
    ?? readings.find((r) => r[0] === r[0].toLowerCase()) ?? readings[0];
}

// The words of one level with their readings: the first listing's entries in its order, and every
// entry of the second listing it lacks (second readings of a word, words it leaves out) after the
// entry that precedes it there. A word's second entry in a level is keyed "word#2" in the content
// and the chosen readings; a chosen reading must be one the lists give, or for a single character
// one pinyin-pro knows.
function hskLevelItems(level, chosenReadings, problems) {
  const first = readJson(join(sources, `hsk/hsk${level}.min.json`));
  const second = readJson(join(sources, `hsk-levels/hsk-level-${level}.json`));
  const unmatched = [...second];
  const items = first.map((item) => {
    const readings = item.f.map((f) => f.i.y);
    const reading = chosenReadings[item.s] ?? pickReading(item.s, readings);
    const same = unmatched.filter((x) => x.hanzi === item.s);
    const twin = same.find((x) => flat(x.pinyin) === flat(reading))
      ?? same.find((x) => bare(x.pinyin) === bare(reading)) ?? same[0];
    if (!twin) problems.push(`hsk${level}: ${item.s} is missing from the second HSK listing`);
    else unmatched.splice(unmatched.indexOf(twin), 1);
    return { word: item.s, key: item.s, readings, reading, listed: twin };
  });
  for (const extra of unmatched) {
    const before = second[second.indexOf(extra) - 1];
    const at = before ? items.findIndex((i) => i.listed === before) + 1 : 0;
    const key = items.some((i) => i.word === extra.hanzi) ? `${extra.hanzi}#2` : extra.hanzi;
    const readings = [extra.pinyin];
    items.splice(at, 0, { word: extra.hanzi, key, readings, reading: chosenReadings[key] ?? extra.pinyin, listed: extra });
  }
  for (const item of items) {
    const own = chosenReadings[item.key];
    const known = [...item.readings, item.listed?.pinyin ?? '',
      ...([...item.word].length === 1 ? pinyinPro(item.word, { multiple: true, type: 'array' }) : [])];
    if (own && !known.some((r) => bare(r) === bare(own))) {
      problems.push(`hsk-readings.json: "${own}" is not a reading the HSK lists give for ${item.word}`);
    }
  }
  return items;
}

function buildHsk(problems) {
  const entries = [];
  // Readings the team chose where the word's most taught sense differs from pinyin-pro's pick.
  const readingPath = join(contentDir, 'hsk-readings.json');
  const chosenReadings = existsSync(readingPath) ? readJson(readingPath) : {};
  const usedReadings = new Set();
  const check = { agree: 0, differ: [] };
  for (const level of HSK_LEVELS) {
    const content = readContent(`hsk-${level}.json`, problems);
    const used = new Set();
    for (const { word, key, reading } of hskLevelItems(level, chosenReadings, problems)) {
      if (key in chosenReadings) usedReadings.add(key);
      const expected = pinyinPro(word, { toneSandhi: false });
      const proSyllables = pinyinPro(word, { toneSandhi: false, type: 'array' });
      let syllables = reading.trim().replace(/u:/g, 'ü').replace(/U:/g, 'Ü').split(/\s+/);
      if (syllables.length === 1 && [...word].length > 1) syllables = proSyllables;
      syllables = nameCase(word, joinErhua(word, syllables));
      const pinyin = syllables.join(' ');
      const tones = syllables.map(toneOf).join(' ');
      if (agrees(pinyin, proSyllables)) check.agree += 1;
      else check.differ.push(`${word} ${pinyin} (pinyin-pro: ${expected})`);
      const c = content[key];
      if (c) used.add(key);
      const [meaningVi, example] = c ?? [];
      entries.push({
        level: `hsk${level}`,
        word,
        meaning_vi: meaningVi ?? null,
        pinyin,
        tone_marks: tones,
        us_audio: null,
        image: null,
        example: example ?? null,
      });
    }
    unusedKeys(content, used, `hsk-${level}.json`, problems);
  }
  unusedKeys(chosenReadings, usedReadings, 'hsk-readings.json', problems);
  return { entries, check };
}

// ---------------------------------------------------------------- source senses
// What the sources say of the words, for the data tests, which run without the sources: the parts
// of speech the CEFR rows give each entry of the CEFR list (slips included, as the rows give them),
// the same for every word of the TOEIC bands, and for every single word of the English lists whose
// dictionary forms differ in stress, vowels or consonants, or that the heteronym table names, its
// forms and the parts of speech of its rows.
const soundKey = (t) => t.replace(/[əɪiuʊ](?![ːəʊ])/g, 'ə');
function sourceSensesText(cefr, lists, toeic) {
  const rows = new Map();
  for (const sense of cefr.sourceSenses) {
    const [level, word, pos] = sense.split('|');
    for (const key of [`${level}|${word}`, word]) rows.set(key, [...(rows.get(key) ?? []), pos]);
  }
  // Every level the rows give a word of the CEFR list, whether the level holds the word or not.
  const cefrWords = new Set(cefr.entries.map((e) => wordKey(e.word.replace(/\s*\([^)]*\)/g, ''))));
  const levels = [...rows.keys()].filter((key) => key.includes('|') && cefrWords.has(key.split('|')[1]))
    .sort((a, b) => CEFR_LEVELS.indexOf(a.split('|')[0]) - CEFR_LEVELS.indexOf(b.split('|')[0]) || (a < b ? -1 : 1))
    .map((key) => `    ${JSON.stringify(key)}: ${JSON.stringify([...new Set(rows.get(key))])}`);
  // Headwords the rows spell alike but for case, each with its parts of speech.
  const byKey = new Map();
  for (const [word, pos] of cefr.headwordSenses) byKey.set(wordKey(word), { ...byKey.get(wordKey(word)), [word]: pos });
  const headwords = [...byKey].filter(([, spellings]) => Object.keys(spellings).length > 1)
    .map(([key, spellings]) => `    ${JSON.stringify(key)}: ${JSON.stringify(spellings)}`);
  // Every level the rows give a word of a TOEIC band, whether the CEFR list holds it or not.
  const bandWords = new Set(toeic.map((e) => wordKey(e.word.replace(/\s*\([^)]*\)/g, ''))));
  const bandLevels = [...rows.keys()].filter((key) => key.includes('|') && bandWords.has(key.split('|')[1]))
    .sort((a, b) => CEFR_LEVELS.indexOf(a.split('|')[0]) - CEFR_LEVELS.indexOf(b.split('|')[0]) || (a < b ? -1 : 1))
    .map((key) => `    ${JSON.stringify(key)}: ${JSON.stringify([...new Set(rows.get(key))])}`);
  const words = [...new Set(lists.flatMap((l) => l.entries)
    .map((e) => e.word.replace(/\s*\([^)]*\)/g, '').trim().toLowerCase())
    .filter((w) => /^[a-z]+$/.test(w)))].sort().flatMap((word) => {
    const br = transcriber.sourceForms(word, false);
    const am = transcriber.sourceForms(word, true);
    const differ = (forms) => new Set(forms.map(soundKey)).size > 1;
    if (!differ(br) && !differ(am) && !senses.words[word]) return [];
    const pos = [...new Set(rows.get(word) ?? [])];
    return [`    ${JSON.stringify(word)}: ${JSON.stringify({ pos, br, am })}`];
  });
  return `{\n  "levels": {\n${levels.join(',\n')}\n  },\n  "toeic_levels": {\n${bandLevels.join(',\n')}\n  },\n  "headwords": {\n${headwords.join(',\n')}\n  },\n  "words": {\n${words.join(',\n')}\n  }\n}\n`;
}

// ---------------------------------------------------------------- manifest
function coverage(entries, fields) {
  const out = {};
  for (const f of fields) {
    const n = entries.filter((e) => e[f] !== null && e[f] !== undefined && e[f] !== '').length;
    out[f] = { present: n, percent: Math.round((1000 * n) / Math.max(1, entries.length)) / 10 };
  }
  return out;
}
function countBy(entries, key) {
  const out = {};
  for (const e of entries) out[e[key]] = (out[e[key]] ?? 0) + 1;
  return out;
}

function main() {
  const problems = [];
  const cefr = buildCefr(problems);
  const topic = buildTopic(problems);
  const toeic = buildToeic(cefr, problems);
  const hsk = buildHsk(problems);
  transcriber.saveEspeakCache();
  problems.push(...new Set(transcriber.misfits));
  if (problems.length) {
    console.error(problems.join('\n'));
    process.exitCode = 1;
    return;
  }
  const lists = [
    { id: 'cefr', file: 'oxford.json', entries: cefr.entries, level: 'cefr',
      fields: ['phon_br', 'phon_n_am', 'definition', 'meaning_vi', 'example', 'example_vi'] },
    { id: 'topic', file: 'topic_decks.json', entries: topic.entries, level: 'topic',
      fields: ['type', 'phon_br', 'phon_n_am', 'definition', 'meaning_vi', 'example', 'example_vi'] },
    { id: 'toeic', file: 'toeic_bands.json', entries: toeic.entries, level: 'band',
      fields: ['pos', 'phon_br', 'phon_n_am', 'meaning_vi', 'example', 'example_vi'] },
    { id: 'hsk', file: 'chinese_hsk.json', entries: hsk.entries, level: 'level',
      fields: ['meaning_vi', 'pinyin', 'tone_marks', 'us_audio', 'image', 'example'] },
  ];
  const manifest = { lists: {} };
  for (const l of lists) {
    const bytes = writeList(l.file, l.entries);
    const levels = {};
    for (const [lv, n] of Object.entries(countBy(l.entries, l.level))) {
      levels[lv] = { entries: n, coverage: coverage(l.entries.filter((e) => String(e[l.level]) === lv), l.fields) };
    }
    manifest.lists[l.id] = {
      file: l.file, bytes, entries: l.entries.length, levels, coverage: coverage(l.entries, l.fields),
    };
  }
  manifest.sources = {
    cefr_entries_before_trim: cefr.sourceCounts,
    toeic_words_in_ngsl_and_tsl: toeic.sourceCount,
    toeic_grammar_words_left_out: toeic.droppedGrammar,
    toeic_entries_with_cefr_content: toeic.fromCefr,
    hsk_pinyin_agreeing_with_pinyin_pro: hsk.check.agree,
    hsk_pinyin_differing_from_pinyin_pro: hsk.check.differ.length,
    transcriptions_by_source: transcriber.sources,
  };
  manifest.chinese_starter = hsk.entries.filter((e) => e.level === 'hsk1').slice(0, 50).map((e) => e.word);
  writeFileSync(join(dataDir, 'manifest.json'), `${JSON.stringify(manifest, null, 2)}\n`);
  writeFileSync(join(here, 'pinyin-differences.txt'), `${hsk.check.differ.join('\n')}\n`);
  writeFileSync(join(here, 'source-senses.json'), sourceSensesText(cefr, lists.slice(0, 3), toeic.entries));
  for (const l of lists) {
    console.log(`${l.file}: ${l.entries.length} entries, meaning_vi ${manifest.lists[l.id].coverage.meaning_vi.percent} %`);
  }
}

main();
