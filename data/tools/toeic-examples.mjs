// Reports on the TOEIC examples.
//   node data/tools/toeic-examples.mjs todo <band>   entries whose example needs writing: a copy of
//                                                    another deck's sentence or with no work setting
//   node data/tools/toeic-examples.mjs share         share of examples with a work or service setting
//   node data/tools/toeic-examples.mjs sample <n>    n random examples with the classifier's verdict
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { hasWorkplaceSetting } from './workplace-setting.mjs';

const dataDir = join(dirname(fileURLToPath(import.meta.url)), '..');
const read = (f) => JSON.parse(readFileSync(join(dataDir, f), 'utf8'));
const sentenceKey = (s) => s.trim().toLowerCase().replace(/\s+/g, ' ');

const toeic = read('toeic_bands.json');
const elsewhere = new Set([...read('oxford.json'), ...read('topic_decks.json')]
  .filter((e) => e.example).map((e) => sentenceKey(e.example)));

const [mode, arg] = process.argv.slice(2);
if (mode === 'todo') {
  const band = Number(arg);
  for (const e of toeic.filter((x) => x.band === band)) {
    const copied = e.example && elsewhere.has(sentenceKey(e.example));
    if (!e.example || copied || !hasWorkplaceSetting(e.example)) {
      console.log(JSON.stringify([e.word, e.pos, e.meaning_vi, e.example, copied ? 'copy' : 'setting']));
    }
  }
} else if (mode === 'share') {
  for (const band of [400, 500, 600, 700, 'all']) {
    const entries = toeic.filter((e) => band === 'all' || e.band === band);
    const set = entries.filter((e) => e.example && hasWorkplaceSetting(e.example)).length;
    const copies = entries.filter((e) => e.example && elsewhere.has(sentenceKey(e.example))).length;
    console.log(`${band}\t${entries.length} entries\t${set} with a work or service setting `
      + `(${((100 * set) / entries.length).toFixed(1)} %)\t${copies} copied from another deck`);
  }
} else if (mode === 'sample') {
  const shuffled = toeic.filter((e) => e.example).map((e) => [Math.random(), e]).sort((a, b) => a[0] - b[0]);
  for (const [, e] of shuffled.slice(0, Number(arg) || 50)) {
    console.log(`${hasWorkplaceSetting(e.example) ? 'work ' : 'other'}\t${e.band}\t${e.word}\t${e.example}`);
  }
} else {
  console.error('usage: toeic-examples.mjs todo <band> | share | sample <n>');
  process.exitCode = 2;
}
