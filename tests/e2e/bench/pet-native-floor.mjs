// The native floor under the walking pet: CPU of bench/floor/native_pet_floor (a bare Qt program
// walking a 120 px translucent window at 80 px/s, its picture changing on its own clock) beside the
// X server's and the compositor's, under Xvfb with xcompmgr. Each round starts a fresh display;
// the medians of the rounds are printed. Compare with the wandering figure of bench/pet-idle.mjs.
//   node bench/pet-native-floor.mjs [seconds per round, default 30] [rounds, default 3] [moves/s, default the pet's] [frames/s, default 12]
import { spawn } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import { buildFloor, median, startCompositor } from '../lib/bench.mjs';
import { treeCpuTicks } from '../lib/proc.mjs';
import { startDisplay } from '../lib/program.mjs';

/** How often the native pet moves while it walks: kWalkMovesPerSecond of src/shell/pet_layer.h. */
export const PET_MOVES_PER_SECOND = 20;

/** Percent of a core each of `pids` (process trees) used over `seconds`, in their order. */
export async function cpuOf(pids, seconds) {
  const before = pids.map((pid) => treeCpuTicks(pid));
  await sleep(seconds * 1000);
  return pids.map((pid, n) => (treeCpuTicks(pid) - before[n]) / seconds);
}

/** One round of the floor on a fresh display: { program, xserver, compositor } in percent of a core. */
export async function nativeFloorRound(seconds, moves = PET_MOVES_PER_SECOND, fps = 12, settleMs = 3000) {
  const floor = buildFloor('native_pet_floor');
  const display = await startDisplay();
  const env = { ...process.env, DISPLAY: display.display, QT_QPA_PLATFORM: 'xcb' };
  const compositor = startCompositor(display.display);
  const child = spawn(floor, [String(moves), String(fps)], { env, stdio: 'ignore' });
  try {
    await sleep(settleMs);
    const [program, xserver, xcompmgr] = await cpuOf([child.pid, display.pid, compositor.pid], seconds);
    return { program, xserver, compositor: xcompmgr };
  } finally {
    child.kill('SIGTERM');
    compositor.kill('SIGTERM');
    display.stop();
  }
}

export const formatCpu = ({ program, xserver, compositor }) =>
  `${program.toFixed(2)} % (X server ${xserver.toFixed(2)} %, compositor ${compositor.toFixed(2)} %)`;

if (import.meta.main ?? process.argv[1] === import.meta.filename) {
  const [seconds = 30, rounds = 3, moves = PET_MOVES_PER_SECOND, fps = 12] = process.argv.slice(2).map(Number);
  const results = [];
  for (let round = 0; round < rounds; round++) {
    results.push(await nativeFloorRound(seconds, moves, fps));
    console.log(`  round ${round + 1}: ${formatCpu(results.at(-1))}`);
  }
  const medians = Object.fromEntries(['program', 'xserver', 'compositor'].map((key) => [key, median(results.map((r) => r[key]))]));
  console.log(`native pet floor, ${moves} moves/s, ${fps} frames/s, median of ${rounds} x ${seconds} s: ${formatCpu(medians)}`);
}
