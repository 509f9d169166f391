// Draws a reproducible random sample of English entries with both transcriptions, for reading by
// hand: node review-sample.mjs [count] [seed]
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const dataDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const [count = 200, seed = 36] = process.argv.slice(2).map(Number);
const read = (file) => JSON.parse(readFileSync(join(dataDir, file), 'utf8'));
const entries = [
  ...read('oxford.json').map((e) => ({ group: e.cefr, word: e.word, pos: e.type, br: e.phon_br, am: e.phon_n_am })),
  ...read('topic_decks.json').map((e) => ({ group: e.topic, word: e.word, pos: e.type, br: e.phon_br, am: e.phon_n_am })),
  ...read('toeic_bands.json').map((e) => ({ group: e.band, word: e.word, pos: e.pos, br: e.phon_br, am: e.phon_n_am })),
];

// mulberry32: a small seeded generator, so the same seed draws the same sample.
let state = seed >>> 0;
const random = () => {
  state = (state + 0x6d2b79f5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
};
const picked = new Set();
while (picked.size < Math.min(count, entries.length)) picked.add(Math.floor(random() * entries.length));
[...picked].forEach((i, k) => {
  const e = entries[i];
  console.log(`${String(k + 1).padStart(3)} ${e.group} | ${e.word} | ${e.pos ?? ''} | ${e.br} | ${e.am}`);
});
