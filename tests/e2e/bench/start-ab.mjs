// Warm starts of two or more builds of the program, in interleaved rounds under one Xvfb with a
// compositor: per build, process start until both pages show main[data-role]. A change to the
// start is judged by the medians of one call, beside the build without it; single runs on these
// shared machines vary by a tenth either way. Each build gets its own data folders, made by a first
// start that is not counted.
//   node bench/start-ab.mjs rounds program-a program-b [...]
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { makeFolders, median, startAndWaitForPages, startCompositor, stopProgram } from '../lib/bench.mjs';
import { startDisplay } from '../lib/program.mjs';

const [rounds, ...programs] = [Number(process.argv[2]), ...process.argv.slice(3)];
if (!(rounds > 0) || programs.length < 2) {
  console.error('usage: node bench/start-ab.mjs rounds program-a program-b [...]');
  process.exit(2);
}

async function readyMs(program, folders, display) {
  const started = await startAndWaitForPages([program], folders, display);
  await stopProgram(started);
  return started.readyMs && Math.round(started.readyMs);
}

const display = await startDisplay();
const compositor = startCompositor(display.display);
const root = mkdtempSync(join(tmpdir(), 'talmo-bench-'));
const times = programs.map(() => []);
try {
  const folders = programs.map((_, index) => makeFolders(join(root, String(index))));
  for (const [index, program] of programs.entries()) await readyMs(program, folders[index], display.display);
  for (let round = 0; round < rounds; round++) {
    // Each round starts with the next build, so none always goes first.
    for (let turn = 0; turn < programs.length; turn++) {
      const index = (round + turn) % programs.length;
      times[index].push(await readyMs(programs[index], folders[index], display.display));
    }
  }
} finally {
  compositor.kill();
  display.stop();
  rmSync(root, { recursive: true, force: true });
}
for (const [index, program] of programs.entries()) {
  const shown = times[index].filter((ms) => ms !== null);
  console.log(JSON.stringify({ program, median_ms: median(shown), missed: times[index].length - shown.length, ready_ms: times[index] }));
}
