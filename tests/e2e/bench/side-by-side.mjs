// Side-by-side start-up benchmark: the program against the Qt WebEngine floor (floor/floor.cc),
// in interleaved rounds under one Xvfb with a compositor. Per run: process start until both pages
// show main[data-role], then after a settling pause the PSS and RSS of the process tree. The first
// program run uses a fresh data folder (a first start), the later ones reuse it (warm starts).
// Prints one JSON line per run, the medians and the ratios to the floor; compare only figures of
// one call: the machines are shared and noisy.
//   node bench/side-by-side.mjs [rounds, default 4]    (TALMO_BIN picks the program)
//   BENCH_FLOOR_SOFTWARE=1 gives the floor the program's software composition.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { processTree } from '../lib/proc.mjs';
import { buildFloor, makeFolders, median, startAndWaitForPages, startCompositor, stopProgram } from '../lib/bench.mjs';
import { programPath, startDisplay } from '../lib/program.mjs';

const rounds = Number(process.argv[2] ?? 4);
const settleMs = Number(process.env.BENCH_SETTLE_MS ?? 5000);

function treeMemoryMiB(pid) {
  let pss = 0;
  let rss = 0;
  for (const member of processTree(pid)) {
    try {
      const rollup = readFileSync(`/proc/${member}/smaps_rollup`, 'utf8');
      pss += Number(/^Pss:\s+(\d+)/m.exec(rollup)[1]);
      rss += Number(/^Rss:\s+(\d+)/m.exec(rollup)[1]);
    } catch {
      // ended meanwhile
    }
  }
  return { pss: pss / 1024, rss: rss / 1024 };
}

async function measure(command, folders, display) {
  const program = await startAndWaitForPages(command, folders, display);
  try {
    await sleep(settleMs);
    return { ready_ms: program.readyMs && Math.round(program.readyMs), ...treeMemoryMiB(program.child.pid) };
  } finally {
    await stopProgram(program);
  }
}

// BENCH_FLOOR_SOFTWARE=1 composes the floor's views without OpenGL too, as the program does: the
// OpenGL floor spends tens of MiB on it that the program does not.
const floor = [buildFloor('floor'), ...(process.env.BENCH_FLOOR_SOFTWARE === '1' ? ['--software-composition'] : [])];
const display = await startDisplay();
const compositor = startCompositor(display.display);
const root = mkdtempSync(join(tmpdir(), 'talmo-bench-'));
const runs = { program: [], floor: [] };
try {
  const folders = { program: makeFolders(join(root, 'program')), floor: makeFolders(join(root, 'floor')) };
  for (let round = 0; round < rounds; round++) {
    for (const [label, command] of [['program', [programPath]], ['floor', floor]]) {
      const run = await measure(command, folders[label], display.display);
      runs[label].push(run);
      console.log(JSON.stringify({ label, round, ready_ms: run.ready_ms, pss_mib: Math.round(run.pss), rss_mib: Math.round(run.rss) }));
    }
  }
} finally {
  compositor.kill('SIGTERM');
  display.stop();
  rmSync(root, { recursive: true, force: true });
}

const floorReady = median(runs.floor.map((run) => run.ready_ms));
const floorPss = median(runs.floor.map((run) => run.pss));
const warm = median(runs.program.slice(1).map((run) => run.ready_ms));
const first = runs.program[0].ready_ms;
const pss = median(runs.program.map((run) => run.pss));
const floorRss = median(runs.floor.map((run) => run.rss));
const rss = median(runs.program.map((run) => run.rss));
console.log(`floor${floor.length > 1 ? ' (software composition)' : ''}: ready ${floorReady} ms, PSS ${floorPss.toFixed(0)} MiB`);
console.log(`warm start: ${warm} ms, ${(warm / floorReady).toFixed(2)} x the floor (goal 1.25)`);
console.log(`first start: ${first} ms, ${(first / floorReady).toFixed(2)} x the floor (goal 1.5)`);
console.log(`PSS: ${pss.toFixed(0)} MiB, ${(pss / floorPss).toFixed(2)} x the floor (goal 1.15)`);
// PSS shares the libraries' pages with every other process that maps them, so it moves with what
// else runs; the RSS difference does not.
console.log(`RSS: ${rss.toFixed(0)} MiB, ${(rss - floorRss).toFixed(0)} MiB more than the floor`);
