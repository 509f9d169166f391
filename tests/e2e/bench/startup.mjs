// Start-up benchmark: time from process start to both web views showing their role, and the peak
// resident memory of the whole process tree (sampled every 50 ms for 10 s after load).
//   node bench/startup.mjs [runs]
import { setTimeout as sleep } from 'node:timers/promises';
import { treeRssKiB } from '../lib/proc.mjs';
import { launch, makeUser, startDisplay, waitFor } from '../lib/program.mjs';

const runs = Number(process.argv[2] ?? 5);
const display = await startDisplay();
const startupMs = [];
const peakMiB = [];
try {
  for (let run = 0; run < runs; run++) {
    const user = makeUser();
    const started = performance.now();
    const program = await launch(display.display, user);
    for (const label of ['overlay', 'settings']) {
      const page = await program.page(label);
      await waitFor(() => page.evaluate(() => document.querySelector('main[data-role]') !== null), {
        intervalMs: 10,
      });
    }
    startupMs.push(performance.now() - started);
    let peak = 0;
    for (let sample = 0; sample < 200; sample++) {
      peak = Math.max(peak, treeRssKiB(program.child.pid));
      await sleep(50);
    }
    peakMiB.push(peak / 1024);
    await program.stop();
    user.cleanup();
  }
} finally {
  display.stop();
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(`runs: ${runs}`);
console.log(`start to both web views loaded: median ${median(startupMs).toFixed(0)} ms` +
  ` (min ${Math.min(...startupMs).toFixed(0)}, max ${Math.max(...startupMs).toFixed(0)})`);
console.log(`peak resident memory of the process tree: median ${median(peakMiB).toFixed(0)} MiB` +
  ` (max ${Math.max(...peakMiB).toFixed(0)})`);
