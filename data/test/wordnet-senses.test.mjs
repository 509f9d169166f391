// A word is not taught only in a sense English seldom uses while its common one is the deck's to
// teach: WordNet's sense-tagged counts (Debian's wordnet-base, which the test install brings) tell
// how often tagged texts use each part of speech of a word (soil the noun 39 times, the verb once).
// Run: node --test data/test/
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const dataDir = join(dirname(fileURLToPath(import.meta.url)), '..');
const read = (path) => JSON.parse(readFileSync(join(dataDir, path), 'utf8'));
const COUNTS = '/usr/share/wordnet/cntlist.rev';
// A part of speech tagged fewer times than this tells nothing of a word's common sense; one used
// less than a tenth as often as the word's commonest is rare.
const MIN_COMMON = 10;
const RARE = 10;

// cntlist.rev lines: "lemma%ss_type:lex_filenum:lex_id:head_word:head_id sense_number tag_count",
// ss_type 1 noun, 2 verb, 3 adjective, 4 adverb, 5 adjective satellite.
const SS_TYPES = { 1: 'noun', 2: 'verb', 3: 'adjective', 4: 'adverb', 5: 'adjective' };
function tagCounts() {
  assert.ok(existsSync(COUNTS), `${COUNTS} is missing: apt-get install wordnet-base`);
  const counts = new Map();
  for (const line of readFileSync(COUNTS, 'utf8').split('\n')) {
    const m = /^([^%\s]+)%(\d):\S* \d+ (\d+)$/.exec(line);
    if (!m) continue;
    const byPos = counts.get(m[1]) ?? {};
    byPos[SS_TYPES[m[2]]] = (byPos[SS_TYPES[m[2]]] ?? 0) + Number(m[3]);
    counts.set(m[1], byPos);
  }
  return counts;
}

const sources = read('generator/source-senses.json');
// The parts of speech the CEFR rows give a word at one level, or at any level.
const given = new Map();
for (const section of ['levels', 'toeic_levels']) {
  for (const [key, parts] of Object.entries(sources[section])) {
    const [level, word] = key.split('|');
    for (const at of [level, 'any']) given.set(`${at}|${word}`, new Set([...(given.get(`${at}|${word}`) ?? []), ...parts]));
  }
}

// A CEFR level owns the senses its rows give the word; a TOEIC band, a band of words, every sense
// the rows give its word at any level.
const decks = [
  ...read('oxford.json').map((e) => ({ word: e.word, pos: e.type, group: e.cefr, owns: e.cefr })),
  ...read('toeic_bands.json').map((e) => ({ word: e.word, pos: e.pos, group: String(e.band), owns: 'any' })),
];

test('no deck teaches a word only in a rare sense where its common sense is the deck\'s', () => {
  const counts = tagCounts();
  assert.ok(counts.get('soil').noun > counts.get('soil').verb * RARE, 'WordNet counts read');
  const taught = new Map(); // group|word -> { owns, parts of speech }
  for (const card of decks) {
    const word = card.word.replace(/ \((adj|adv|n|v)\)$/, '');
    if (!/^[a-z]+$/.test(word)) continue;
    const key = `${card.group}|${word}`;
    const entry = taught.get(key) ?? { word, owns: card.owns, pos: new Set() };
    for (const pos of (card.pos ?? '').split(', ')) entry.pos.add(pos);
    taught.set(key, entry);
  }
  const rare = [];
  for (const [key, { word, owns, pos }] of taught) {
    const byPos = counts.get(word);
    if (!byPos) continue;
    const [common, most] = Object.entries(byPos).sort((a, b) => b[1] - a[1])[0];
    const uses = [...pos].filter((p) => Object.values(SS_TYPES).includes(p)).map((p) => byPos[p] ?? 0);
    if (most < MIN_COMMON || pos.has(common) || !uses.length || Math.max(...uses) * RARE >= most) continue;
    if (given.get(`${owns}|${word}`)?.has(common)) rare.push(`${key}: taught ${[...pos].join(', ')}, not the ${common} (${most} tags)`);
  }
  assert.deepEqual(rare, []);
});
