// A user clicks the walking pet once as it comes, and it answers: on the screens users have, at
// 1x, 1.5x and 2x, under a window manager with a compositor and with none, every single click on
// the walking pet reaches it, or, where the pet walked out from under the pointer, the window
// below; never nothing.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { describe, it } from 'node:test';
import { earlierRun } from '../lib/earlierRun.mjs';
import { useProgram } from '../lib/program.mjs';
import { clickWalkingPetOnce, colourAt, lostClick } from '../lib/singleClick.mjs';
import { startWindowBelow } from '../lib/windowBelow.mjs';

const CLICKS = 20;
const WORDS = [
  { word: 'lantern', meaning: 'đèn lồng' },
  { word: 'harbour', meaning: 'bến cảng' },
];
const SCREENS = [
  ['1920x1080 at 1x', 1920, 1080, 1],
  ['3840x2160 at 1.5x', 3840, 2160, 1.5],
  ['3840x2160 at 2x', 3840, 2160, 2],
];

for (const [screenName, width, height, scale] of SCREENS) {
  for (const compositor of [true, false]) {
    describe(`single clicks on the walking pet, ${screenName}, ${compositor ? 'with' : 'without'} a compositor`, () => {
      const context = useProgram(scale === 1 ? {} : { QT_SCALE_FACTOR: String(scale) }, {
        screen: `${width}x${height}`,
        beforeLaunch: async (ctx) => {
          const env = { ...process.env, DISPLAY: ctx.display.display };
          const helpers = [spawn('openbox', [], { env, stdio: 'ignore' })];
          if (compositor) helpers.push(spawn('xcompmgr', ['-n'], { env, stdio: 'ignore' }));
          ctx.below = await startWindowBelow(ctx.display.display, `${width}x${height - 40}+0+40`);
          ctx.afterStop = () => {
            helpers.forEach((helper) => helper.kill('SIGTERM'));
            ctx.below.stop();
          };
          await earlierRun(ctx.display.display, ctx.user, { words: WORDS, settings: { petMode: 'mode1', hasOnboarded: true } });
        },
      });

      it(`gives each of ${CLICKS} single clicks to the pet, or to the window below once it walked away`, async () => {
        const overlay = await context.program.page('overlay');
        // The pet walks from the top left corner; the window below shows its colour at the other.
        const bare = await colourAt(context.display.display, [width - 4, height - 4]);
        const clicks = [];
        for (let click = 0; click < CLICKS; click++) {
          clicks.push(await clickWalkingPetOnce(context.display.display, overlay, context.below, bare));
        }
        const lost = clicks.filter(lostClick);
        assert.deepEqual(lost, [], `${lost.length} of ${CLICKS} clicks lost: ${JSON.stringify(clicks)}`);
      });
    });
  }
}
