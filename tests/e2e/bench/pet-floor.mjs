// The floor under the walking pet: CPU of bench/floor/pet_floor (the overlay's shape with a canvas
// drawing ready frames at the clips' rate, nothing else) over a while, under Xvfb with a
// compositor, split per thread. Compare with the wandering figure of bench/pet-idle.mjs from the
// same machine and hour: the program cannot go below this while its pet's clip plays.
//   node bench/pet-floor.mjs [seconds, default 60] [frames per second, default 12]
// FLOOR_PET and FLOOR_MOVE pick how the picture changes (see pet_floor.cc); BENCH_CHROMIUM_FLAGS
// adds engine switches to try; BENCH_TRACE=1 then counts the compositors' trace events a second
// over 10 s (how often frames are begun, drawn and shown).
import { spawn } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import puppeteer from 'puppeteer-core';
import { buildFloor, startCompositor, startTrace } from '../lib/bench.mjs';
import { threadSplit, treeCpuTicks, treeThreadTicks } from '../lib/proc.mjs';
import { freePort, startDisplay } from '../lib/program.mjs';

const seconds = Number(process.argv[2] ?? 60);
const fps = Number(process.argv[3] ?? 12);
const settleMs = Number(process.env.BENCH_SETTLE_MS ?? 5000);
const flags = `--disable-gpu ${process.env.BENCH_CHROMIUM_FLAGS ?? ''}`.trim();
const tracePort = process.env.BENCH_TRACE === '1' ? await freePort() : null;

/** Trace events a second over `seconds` in the floor's page, by name, most frequent first. */
async function frameEvents(seconds) {
  const browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${tracePort}`, defaultViewport: null });
  try {
    const session = await (await browser.pages())[0].createCDPSession();
    const stop = await startTrace(session, ['cc', 'viz', 'disabled-by-default-cc.debug.scheduler.frames']);
    await sleep(seconds * 1000);
    const counts = new Map();
    for (const event of await stop()) counts.set(event.name, (counts.get(event.name) ?? 0) + 1);
    return [...counts].map(([name, count]) => [name, count / seconds]).sort((a, b) => b[1] - a[1]);
  } finally {
    browser.disconnect();
  }
}

const floor = buildFloor('pet_floor');
const display = await startDisplay();
const env = { ...process.env, DISPLAY: display.display };
const compositor = startCompositor(display.display);
const child = spawn(floor, [String(fps)], {
  env: { ...env, QT_QPA_PLATFORM: 'xcb', QTWEBENGINE_DISABLE_SANDBOX: '1', QTWEBENGINE_CHROMIUM_FLAGS: flags,
    ...(tracePort && { QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${tracePort}` }) },
  stdio: 'ignore',
});
try {
  await sleep(settleMs);
  const [ticks, threads] = [treeCpuTicks(child.pid), treeThreadTicks(child.pid)];
  await sleep(seconds * 1000);
  const cpu = (treeCpuTicks(child.pid) - ticks) / seconds;
  const shown = `${process.env.FLOOR_PET ?? 'bitmap'}${process.env.FLOOR_MOVE === '1' ? ', moving' : ''}`;
  console.log(`pet floor at ${fps} frames/s (${shown}; ${flags}): ${cpu.toFixed(2)} % of a core over ${seconds} s`);
  for (const [thread, share] of threadSplit(threads, treeThreadTicks(child.pid), seconds)) {
    console.log(`  ${share.toFixed(2).padStart(6)} %  ${thread}`);
  }
  if (tracePort) for (const [name, rate] of await frameEvents(10)) console.log(`  ${rate.toFixed(1).padStart(7)}/s  ${name}`);
} finally {
  child.kill('SIGTERM');
  compositor.kill('SIGTERM');
  display.stop();
}
