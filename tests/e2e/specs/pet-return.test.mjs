// The shell's pet window after it was hidden and shown again, under openbox with a compositor: ghost
// mode sends the pet off the screen and it comes back in from an edge, stacked under the overlay,
// and the very first real press on it reaches it. Then it walks away from under the resting
// pointer that clicked it, and presses there reach the plain window below, not the overlay.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import { describe, it } from 'node:test';
import { earlierRun } from '../lib/earlierRun.mjs';
import { moveAsHand, nativePetWindow, overlayAbovePet, petBox, petPresses } from '../lib/overlayPet.mjs';
import { useProgram, waitFor, xrun } from '../lib/program.mjs';
import { startWindowBelow } from '../lib/windowBelow.mjs';

const WORDS = [
  { word: 'lantern', meaning: 'đèn lồng' },
  { word: 'harbour', meaning: 'bến cảng' },
];

const emit = (page, event, payload) => page.evaluate((name, value) => window.__TALMO_SHELL__.emit(name, value), event, payload);
const phase = (overlay) => overlay.evaluate(() => document.querySelector('[data-testid="pet"]')?.dataset.phase);
const popupOpen = () => document.querySelector('[data-testid="word-popup"]') !== null;

describe('the pet window shown again under openbox', () => {
  const context = useProgram(
    {},
    {
      // Two words to review and the always-out pet; a plain window under the whole screen, mapped
      // before the program so that it stacks below.
      beforeLaunch: async (ctx) => {
        const display = ctx.display.display;
        const env = { ...process.env, DISPLAY: display };
        const helpers = [spawn('xcompmgr', ['-n'], { env, stdio: 'ignore' }), spawn('openbox', [], { env, stdio: 'ignore' })];
        await waitFor(async () => (await xrun(display, 'xprop', ['-root', '_NET_SUPPORTING_WM_CHECK']).catch(() => '')).includes('window id'), {
          what: 'openbox',
        });
        ctx.below = await startWindowBelow(display);
        ctx.afterStop = () => {
          helpers.forEach((helper) => helper.kill('SIGTERM'));
          ctx.below.stop();
        };
        await earlierRun(display, ctx.user, { words: WORDS, settings: { petMode: 'mode1', hasOnboarded: true } });
      },
    },
  );
  const display = () => context.display.display;
  const xdotool = (...args) => xrun(display(), 'xdotool', args);

  it('stacks the pet that ghost mode sent away and back under the overlay, and its first press reaches it', async () => {
    const overlay = await context.program.page('overlay');
    await waitFor(() => overlay.$('[data-testid="pet"] .pet__body[data-native]'), { what: 'the page handing the pet to the shell' });
    await waitFor(async () => (await nativePetWindow(display())) !== null, { what: "the pet's own window" });
    await emit(overlay, 'app://mode-changed', { mode: 'mode3' });
    await waitFor(async () => (await nativePetWindow(display())) === null, { what: "the pet's window hidden off the screen" });
    // A card is due: the pet peeks in from an edge and walks in, carrying it.
    await waitFor(async () => (await phase(overlay)) === 'wandering' && (await nativePetWindow(display())) !== null, {
      what: 'the pet back on the screen in its own window',
    });
    await waitFor(() => overlay.evaluate(() => document.querySelector('[data-testid="word-board"]') !== null), { what: 'the pet carrying a word' });
    assert.ok(await overlayAbovePet(display()), 'the overlay stacked above the pet shown again');

    // Still, between its entrance and its first walk.
    let last = null;
    const box = await waitFor(
      async () => {
        const now = await petBox(overlay);
        const still = last !== null && now.x === last.x && now.y === last.y;
        last = now;
        return still ? now : null;
      },
      { what: 'the pet standing still', intervalMs: 200 },
    );
    const [presses, below] = [await petPresses(overlay), context.below.presses()];
    await moveAsHand(display(), [Math.round(box.x + box.width / 2), Math.round(box.y + box.height / 2)]);
    // The overlay learns that the pointer is over the pet and takes the mouse.
    await sleep(400);
    await xdotool('click', '1');
    await waitFor(() => overlay.evaluate(popupOpen), { what: 'the word pop-up opened by the first press', timeoutMs: 3000 }).catch(async (error) => {
      throw new Error(`${error.message}: ${(await petPresses(overlay)) - presses} presses on the pet, ${context.below.presses() - below} below`);
    });
    assert.equal(await petPresses(overlay), presses + 1, 'the first press reached the pet');
    assert.equal(context.below.presses(), below, 'no press fell through');
  });

  it('lets presses where the clicked pet stood through to the window below once it has walked away', async () => {
    const overlay = await context.program.page('overlay');
    await waitFor(() => overlay.evaluate(popupOpen), { what: 'the word pop-up' });
    await xdotool('key', 'Escape');
    await waitFor(async () => !(await overlay.evaluate(popupOpen)), { what: 'the pop-up closed' });
    // The pointer rests where it clicked the pet, which walks on along the bottom of the screen.
    const pointer = (await xdotool('getmouselocation', '--shell')).match(/X=(\d+)\nY=(\d+)/).slice(1).map(Number);
    const size = (await petBox(overlay)).width;
    await waitFor(
      async () => {
        const pet = await nativePetWindow(display());
        // Farther than it walks (80 px a second) while the presses last, should it turn back at an edge.
        return pet !== null && Math.abs(pet.x + size / 2 - pointer[0]) > size / 2 + 130;
      },
      { what: 'the pet walked away from under the pointer', timeoutMs: 60000, intervalMs: 50 },
    );
    const [presses, below] = [await petPresses(overlay), context.below.presses()];
    await xdotool('click', '--repeat', '4', '--delay', '150', '1');
    await waitFor(() => context.below.presses() === below + 4, { what: 'the presses on the window below', timeoutMs: 3000 }).catch(async (error) => {
      const pet = await nativePetWindow(display());
      const toPet = (await petPresses(overlay)) - presses;
      throw new Error(`${error.message}: ${context.below.presses() - below} of 4 reached it, ${toPet} the pet, now at x ${pet?.x} (pointer ${pointer})`);
    });
    assert.equal(await petPresses(overlay), presses, 'no press went to the pet');
  });
});
