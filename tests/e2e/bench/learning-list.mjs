// The learning tab after a 1.9 MB import of 75,685 words: time from the tab's click to its first
// drawn rows, the rows the page holds, and the frame times while scrolling through the list
// (steady scrolling, then jumps far down). It reports; it fails only when the list never shows.
//   node bench/learning-list.mjs [rounds, default 5] [words, default 75685]
import { setTimeout as sleep } from 'node:timers/promises';
import { invoke, launch, makeUser, startDisplay, waitFor } from '../lib/program.mjs';
import { openPage } from '../lib/settingsWindow.mjs';

const rounds = Number(process.argv[2] ?? 5);
const words = Number(process.argv[3] ?? 75_685);

const csv = ['word,meaning,example'];
for (let i = 0; i < words; i++) csv.push(`w${i},nghĩa từ ${i}`);
const csvContent = csv.join('\n');

const quantile = (values, q) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(q * values.length))];
const summary = (values) => `median ${quantile(values, 0.5).toFixed(1)}, p95 ${quantile(values, 0.95).toFixed(1)}, max ${Math.max(...values).toFixed(1)}`;

const display = await startDisplay();
const user = makeUser();
const program = await launch(display.display, user);
try {
  const settings = await program.page('settings');
  const imported = await invoke(settings, 'import_vocab_csv', { deckId: 6, csvContent });
  if (!imported.ok) throw new Error(`import failed: ${JSON.stringify(imported)}`);
  console.log(`imported ${imported.value.added} words from ${(Buffer.byteLength(csvContent) / 1e6).toFixed(2)} MB`);
  await openPage(settings, 'vocab');

  const firstRows = [];
  const scrolling = [];
  const jumps = [];
  let drawnRows = 0;
  for (let round = 0; round < rounds; round++) {
    await settings.$$eval('.vocab-page__header [role="tab"]', (tabs) => tabs[0].click());
    await waitFor(async () => (await settings.$('.my-vocab')) === null, { what: 'the decks tab' });
    await sleep(500);
    // Measured inside the page: from the click until a drawn row shows a word.
    firstRows.push(
      await settings.$$eval('.vocab-page__header [role="tab"]', async (tabs) => {
        const start = performance.now();
        tabs[1].click();
        while (!document.querySelector('.my-vocab__row .my-vocab__word')) await new Promise(requestAnimationFrame);
        return performance.now() - start;
      }),
    );
    drawnRows = Math.max(drawnRows, await settings.$$eval('.my-vocab__list li', (rows) => rows.length));
    const frames = await settings.$eval('.my-vocab__list', async (list) => {
      const frame = () => new Promise(requestAnimationFrame);
      const intervals = { steady: [], jumps: [] };
      let last = await frame();
      for (let i = 0; i < 120; i++) {
        list.scrollTop += 240;
        const now = await frame();
        intervals.steady.push(now - last);
        last = now;
      }
      for (const share of [0.25, 0.5, 0.75, 1, 0.1]) {
        list.scrollTop = share * (list.scrollHeight - list.clientHeight);
        const now = await frame();
        intervals.jumps.push(now - last);
        last = now;
      }
      return intervals;
    });
    scrolling.push(...frames.steady);
    jumps.push(...frames.jumps);
  }
  // The last jump's rows must show their words once their page has arrived.
  await waitFor(() => settings.$eval('.my-vocab__list', (list) => !list.querySelector('[aria-busy]')), { what: 'rows after a jump' });
  console.log(`learning tab, ${words} words, ${rounds} rounds (a shared machine: figures are noisy)`);
  console.log(`  click to first rows: ${summary(firstRows)} ms`);
  console.log(`  rows in the page: at most ${drawnRows}`);
  console.log(`  frame interval while scrolling 240 px a frame: ${summary(scrolling)} ms`);
  console.log(`  frame interval on a jump far down: ${summary(jumps)} ms`);
} finally {
  await program.stop();
  user.cleanup();
  display.stop();
}
