// Draws a reproducible random sample of entries of the four lists, every field a teacher reads, for
// reading by hand: node review-sample.mjs [count] [seed]
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const dataDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const [count = 200, seed = 36] = process.argv.slice(2).map(Number);
const read = (file) => JSON.parse(readFileSync(join(dataDir, file), 'utf8'));
const english = (group, pos) => (e) => ({
  group: e[group],
  head: `${e.word} | ${e[pos] ?? ''} | ${e.phon_br} | ${e.phon_n_am}`,
  texts: [e.meaning_vi, e.example, e.example_vi],
});
const entries = [
  ...read('oxford.json').map(english('cefr', 'type')),
  ...read('topic_decks.json').map(english('topic', 'type')),
  ...read('toeic_bands.json').map(english('band', 'pos')),
  ...read('chinese_hsk.json').map((e) => ({
    group: e.level,
    head: `${e.word} | ${e.pinyin} | ${e.tone_marks}`,
    texts: [e.meaning_vi, e.example],
  })),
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
  console.log(`${String(k + 1).padStart(3)} ${e.group} | ${e.head}`);
  for (const text of e.texts) console.log(`      ${text ?? '-'}`);
});
