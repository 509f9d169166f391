import { readFileSync } from 'node:fs';
import { dictionary as cmu } from 'cmu-pronouncing-dictionary';
const br = new Map();
for (const line of readFileSync('/work/shared/deck-sources/britfone/britfone.main.3.0.1.csv', 'utf8').split(/\r?\n/)) {
  const m = /^([^,]+),\s*(.*)$/.exec(line); if (!m) continue;
  const k = m[1].replace(/\(\d+\)$/, '').toLowerCase(); if (!br.has(k)) br.set(k, []); br.get(k).push(m[2]);
}
const words = process.argv[2].split(',');
for (const w of words) {
  const am = Object.keys(cmu).filter((k) => k === w || k.startsWith(w + '(')).map((k) => cmu[k]);
  console.log(`## ${w}\n  BR: ${(br.get(w) ?? []).join(' | ')}\n  AM: ${am.join(' | ')}`);
  for (const [f, lvl] of [['oxford.json', 'cefr'], ['topic_decks.json', 'topic'], ['toeic_bands.json', 'band']]) {
    for (const e of JSON.parse(readFileSync('/work/wt-store-mends/data/' + f, 'utf8'))) {
      if (e.word.toLowerCase() === w) console.log(`  ${f.slice(0,5)} ${e[lvl]} [${e.type ?? e.pos}] ${e.phon_br} ${e.phon_n_am} :: ${e.example}`);
    }
  }
}
