// The pet dragged past the screen's top-left corner amid a storm of clicks, with the word pop-up
// open, under a compositor: the page keeps it inside the screen, and the shell's own pet window ends
// on the very place the page shows and saves, round after round.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { earlierRun } from '../lib/earlierRun.mjs';
import { clickPet, moveAsHand, nativePetWindow, pagePetPlace, pressPet } from '../lib/overlayPet.mjs';
import { invoke, useProgram, waitFor, xrun } from '../lib/program.mjs';

const CORNER = { x: 0, y: 0 };
const ROUNDS = 8;
const popupOpen = () => document.querySelector('[data-testid="word-popup"]') !== null;

describe('a pet dragged into the top-left corner', () => {
  const context = useProgram(
    {},
    {
      // The always-out pet carrying a word to open the pop-up for.
      beforeLaunch: async (ctx) => {
        const compositor = spawn('xcompmgr', ['-n'], { env: { ...process.env, DISPLAY: ctx.display.display }, stdio: 'ignore' });
        ctx.afterStop = () => compositor.kill('SIGTERM');
        await earlierRun(ctx.display.display, ctx.user, {
          words: [{ word: 'lantern', meaning: 'đèn lồng' }],
          settings: { petMode: 'mode1', hasOnboarded: true },
        });
      },
    },
  );
  const display = () => context.display.display;
  const xdotool = (...args) => xrun(display(), 'xdotool', args);

  it("leaves the shell's pet window where the page shows and saves the pet", async () => {
    const overlay = await context.program.page('overlay');
    await waitFor(() => overlay.$('[data-testid="pet"] .pet__body[data-native]'), { what: 'the page handing the pet to the shell' });
    await waitFor(() => overlay.evaluate(() => document.querySelector('[data-testid="word-board"]') !== null), { what: 'the pet carrying a word' });
    for (let round = 1; round <= ROUNDS; round++) {
      if (!(await overlay.evaluate(popupOpen))) await clickPet(display(), overlay, popupOpen, 'the word pop-up');
      const box = await waitFor(() => pagePetPlace(overlay), { what: 'the pet shown' });
      const centre = [box.x + 60, box.y + 60];
      // Four quick clicks: the pop-up closes and opens twice and stays open.
      await moveAsHand(display(), centre);
      await xdotool('click', '--repeat', '4', '--delay', '60', '1');
      await waitFor(() => overlay.evaluate(popupOpen), { what: `round ${round}: the pop-up open after the clicks`, timeoutMs: 5000 });
      await pressPet(display(), overlay, centre);
      // Out towards the middle, then fast into the corner and past it, as far as the pointer goes.
      for (let step = 1; step <= 4; step++) await xdotool('mousemove', String(centre[0] + 80 * step), String(centre[1] + 50 * step));
      for (let step = 6; step >= 0; step--) await xdotool('mousemove', String(step * 10), String(step * 10));
      await xdotool('mouseup', '1');
      const saved = async () => {
        const state = (await invoke(overlay, 'get_pet_state')).value;
        return { x: state.position_x, y: state.position_y };
      };
      await waitFor(async () => JSON.stringify(await saved()) === JSON.stringify(CORNER), { what: `round ${round}: the corner saved` });
      // The pet is held by the open pop-up: page and window stand still, on one place.
      for (let sample = 0; sample < 5; sample++) {
        await sleep(200);
        const [page, native] = [await pagePetPlace(overlay), await nativePetWindow(display())];
        assert.deepEqual({ round, page, native }, { round, page: CORNER, native: CORNER });
      }
      // Back out for the next round.
      await overlay.evaluate((place) => window.__TALMO_SHELL__.emit('pet://position-restore', place), { x: 400, y: 300 });
      await waitFor(async () => JSON.stringify(await pagePetPlace(overlay)) === '{"x":400,"y":300}', { what: 'the pet back out' });
    }
  });
});
