// Clicks on the overlay pet with the pointer held still, as a user clicks twice in a row: after a
// click opened the word pop-up or the wake card, after a drag, and as a double click, every press
// reaches the pet and none the plain window below, under openbox and with no window manager.
// Escape typed into the open pop-up closes it.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { describe, it } from 'node:test';
import { earlierRun } from '../lib/earlierRun.mjs';
import { clickPet, petBox, petPresses, pressPet } from '../lib/overlayPet.mjs';
import { invoke, useProgram, waitFor, xrun } from '../lib/program.mjs';
import { startWindowBelow } from '../lib/windowBelow.mjs';

const WORDS = [
  { word: 'lantern', meaning: 'đèn lồng' },
  { word: 'harbour', meaning: 'bến cảng' },
];

const emit = (page, event, payload) => page.evaluate((name, value) => window.__TALMO_SHELL__.emit(name, value), event, payload);
const popupOpen = () => document.querySelector('[data-testid="word-popup"]') !== null;
const popupClosed = () => document.querySelector('[data-testid="word-popup"]') === null;
const wakeCardOpen = () => document.querySelector('[data-testid="pet"] .wake-card') !== null;
const wakeCardClosed = () => document.querySelector('[data-testid="pet"] .wake-card') === null;

for (const windowManager of [true, false]) {
  describe(`clicks on the pet in place ${windowManager ? 'under openbox' : 'with no window manager'}`, () => {
    const context = useProgram(
      {},
      {
        // A user's earlier run left two words to review and the always-out pet; a plain window
        // lies under the whole screen, mapped before the program so that it stacks below.
        beforeLaunch: async (ctx) => {
          const env = { ...process.env, DISPLAY: ctx.display.display };
          const helpers = [spawn('xcompmgr', ['-n'], { env, stdio: 'ignore' })];
          if (windowManager) helpers.push(spawn('openbox', [], { env, stdio: 'ignore' }));
          ctx.below = await startWindowBelow(ctx.display.display);
          ctx.afterStop = () => {
            helpers.forEach((helper) => helper.kill('SIGTERM'));
            ctx.below.stop();
          };
          await earlierRun(ctx.display.display, ctx.user, { words: WORDS, settings: { typingEnabled: true, petMode: 'mode1', hasOnboarded: true } });
        },
      },
    );
    const xdotool = (...args) => xrun(context.display.display, 'xdotool', args);

    // Presses that fell through the overlay: to the window below, or to the settings window.
    let settingsCounted = false;
    const fellThrough = async () => {
      const settings = await context.program.page('settings');
      if (!settingsCounted) {
        await settings.evaluate(() => {
          window.__downs = 0;
          document.addEventListener('mousedown', () => window.__downs++, true);
        });
        settingsCounted = true;
      }
      return context.below.presses() + (await settings.evaluate(() => window.__downs));
    };

    /** Clicks `times` (a double click for 2) where the pointer rests; every press must reach the pet. */
    const clickInPlace = async (times, done, what) => {
      const overlay = await context.program.page('overlay');
      const [presses, fell] = [await petPresses(overlay), await fellThrough()];
      await xdotool('click', '--repeat', String(times), '--delay', '150', '1');
      await waitFor(async () => (await petPresses(overlay)) === presses + times && (await overlay.evaluate(done)), {
        what,
        timeoutMs: 5000,
      }).catch(async (error) => {
        throw new Error(`${error.message}: ${(await petPresses(overlay)) - presses} of ${times} presses on the pet, ${(await fellThrough()) - fell} fell through`);
      });
      assert.equal(await fellThrough(), fell, `no press of ${what} falls through`);
    };

    it('gives the click after the word pop-up opened, and a double click, to the pet', async () => {
      const overlay = await context.program.page('overlay');
      await waitFor(() => overlay.evaluate(() => document.querySelector('[data-testid="word-board"]') !== null), { what: 'the pet carrying a word' });
      await fellThrough();
      await clickPet(context.display.display, overlay, popupOpen, 'the word pop-up');
      await clickInPlace(1, popupClosed, 'the second click closing the pop-up');
      await clickInPlace(2, popupClosed, 'a double click opening and closing the pop-up');
    });

    it('closes the word pop-up on Escape', async () => {
      const overlay = await context.program.page('overlay');
      await clickPet(context.display.display, overlay, popupOpen, 'the word pop-up');
      await xdotool('key', 'Escape');
      await waitFor(() => overlay.evaluate(popupClosed), { what: 'the pop-up closed by Escape', timeoutMs: 5000 });
    });

    it('gives the click after the wake card opened, a double click and the click after a drag to the sleeping pet', async () => {
      const overlay = await context.program.page('overlay');
      await invoke(overlay, 'set_pause', { paused: true });
      await emit(overlay, 'app://mode-changed', { mode: 'mode2' });
      await waitFor(async () => (await overlay.$eval('[data-testid="pet"]', (pet) => pet.dataset.phase)) === 'sleeping', { what: 'a sleeping pet' });
      // Away from the settings window in the screen's middle.
      await emit(overlay, 'pet://position-restore', { x: 160, y: 760 });
      await waitFor(async () => Math.abs((await petBox(overlay)).x - 160) < 2, { what: 'the pet in place' });

      await clickPet(context.display.display, overlay, wakeCardOpen, 'the wake card');
      await clickInPlace(1, wakeCardClosed, 'the second click closing the wake card');
      await clickInPlace(2, wakeCardClosed, 'a double click opening and closing the wake card');

      const box = await petBox(overlay);
      const start = [Math.round(box.x + box.width / 2), Math.round(box.y + box.height / 2)];
      await pressPet(context.display.display, overlay, start);
      for (let step = 1; step <= 10; step++) await xdotool('mousemove', String(start[0] + 12 * step), String(start[1] - 6 * step));
      await xdotool('mouseup', '1');
      await waitFor(async () => Math.abs((await petBox(overlay)).x - (box.x + 120)) <= 1, { what: 'the pet dropped' });
      await clickInPlace(1, wakeCardOpen, 'the click after the drag opening the wake card');
      await clickInPlace(1, wakeCardClosed, 'the next click closing it');
    });
  });
}
