// Bridge benchmark: round trip of a trivial command from the page through the bridge and back
// (1000 calls), and the idle CPU of the whole program over 60 s with the mouse tracker running.
//   node bench/bridge.mjs [idle seconds]
import { setTimeout as sleep } from 'node:timers/promises';
import { treeCpuTicks } from '../lib/proc.mjs';
import { launch, makeUser, startDisplay } from '../lib/program.mjs';

const idleSeconds = Number(process.argv[2] ?? 60);
const display = await startDisplay();
const user = makeUser();
const program = await launch(display.display, user);
try {
  const settings = await program.page('settings');
  const times = await settings.evaluate(async () => {
    const shell = window.__TALMO_SHELL__;
    for (let i = 0; i < 50; i++) await shell.invoke('get_screen_size', {});
    const samples = [];
    for (let i = 0; i < 1000; i++) {
      const start = performance.now();
      await shell.invoke('get_screen_size', {});
      samples.push(performance.now() - start);
    }
    return samples.sort((a, b) => a - b);
  });
  const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
  console.log(`round trip over 1000 calls: median ${at(0.5).toFixed(3)} ms, p99 ${at(0.99).toFixed(3)} ms`);

  await sleep(5000); // let start-up work settle
  const before = treeCpuTicks(program.child.pid);
  await sleep(idleSeconds * 1000);
  const used = (treeCpuTicks(program.child.pid) - before) / 100;
  console.log(`idle CPU over ${idleSeconds} s: ${used.toFixed(2)} s of CPU (${((100 * used) / idleSeconds).toFixed(2)} % of one core)`);
} finally {
  await program.stop();
  user.cleanup();
  display.stop();
}
