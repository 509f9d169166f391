// The TOEIC deck's examples are its own: every entry has an example and its translation, and no
// example is another entry's or another deck's sentence. Run: node --test data/test/
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const dataDir = join(dirname(fileURLToPath(import.meta.url)), '..');
const read = (file) => JSON.parse(readFileSync(join(dataDir, file), 'utf8'));
const toeic = read('toeic_bands.json');
const others = { cefr: read('oxford.json'), topic: read('topic_decks.json') };

// Sentences compare without case, edge blanks or doubled blanks, so a copy is found however it is spaced.
const sentenceKey = (s) => s.trim().toLowerCase().replace(/\s+/g, ' ');

test('every TOEIC entry has an example and a translation of its own', () => {
  const missing = toeic.filter((e) => !e.example?.trim() || !e.example_vi?.trim())
    .map((e) => `${e.band} ${e.word}`);
  assert.deepEqual(missing, []);
  const sameAsEnglish = toeic.filter((e) => sentenceKey(e.example) === sentenceKey(e.example_vi))
    .map((e) => `${e.band} ${e.word}`);
  assert.deepEqual(sameAsEnglish, [], 'a translation that repeats the English sentence');
});

test('no TOEIC example is given twice in the deck', () => {
  const firstWord = new Map();
  const repeated = [];
  for (const e of toeic) {
    const key = sentenceKey(e.example);
    if (firstWord.has(key)) repeated.push(`${firstWord.get(key)} / ${e.word}: ${e.example}`);
    else firstWord.set(key, e.word);
  }
  assert.deepEqual(repeated, []);
});

test('no TOEIC example is copied from the CEFR or topic decks', () => {
  for (const [deck, entries] of Object.entries(others)) {
    const sentences = new Set(entries.filter((e) => e.example).map((e) => sentenceKey(e.example)));
    const copied = toeic.filter((e) => sentences.has(sentenceKey(e.example))).map((e) => `${e.word}: ${e.example}`);
    assert.deepEqual(copied, [], `examples also in the ${deck} deck`);
  }
});
