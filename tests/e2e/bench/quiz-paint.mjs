// How busy the program's main thread (windows, painting, the bridge, the engine's browser tasks)
// is while the overlay's quiz shows, opened from the pet with real clicks under Xvfb with xcompmgr:
// over its first seconds (opening, the current dot's pulses) and after, at rest.
//   node bench/quiz-paint.mjs [scale factor, default 2] [screen, default 3840x2160] [seconds at rest, default 10]
import { setTimeout as sleep } from 'node:timers/promises';
import { startCompositor } from '../lib/bench.mjs';
import { mainThreadTicks } from '../lib/proc.mjs';
import { launch, makeUser, startDisplay } from '../lib/program.mjs';
import { openQuizFromPet } from '../lib/quizFromPet.mjs';

const scale = process.argv[2] ?? '2';
const screen = process.argv[3] ?? '3840x2160';
const restSeconds = Number(process.argv[4] ?? 10);
const OPENING_SECONDS = 4;

const display = await startDisplay(screen);
const compositor = startCompositor(display.display);
const user = makeUser();
const program = await launch(display.display, user, { QT_SCALE_FACTOR: scale });
/** Percent of a core the main thread used over the next `seconds`. */
const busy = async (seconds) => {
  const before = mainThreadTicks(program.child.pid);
  await sleep(seconds * 1000);
  return (mainThreadTicks(program.child.pid) - before) / seconds;
};
try {
  await openQuizFromPet(display.display, program);
  const opening = await busy(OPENING_SECONDS);
  const rest = await busy(restSeconds);
  console.log(`${screen} at ${scale}x, main thread busy with the quiz shown: first ${OPENING_SECONDS} s ${opening.toFixed(1)} %, then ${rest.toFixed(1)} % over ${restSeconds} s`);
} finally {
  await program.stop();
  compositor.kill('SIGTERM');
  user.cleanup();
  display.stop();
}
