// What the overlay draws beside the pet stays inside the screen with the pet at the top edge and
// in each top corner, under openbox with xcompmgr: the board of the word it carries (also while an
// always-out pet walks on from there), its hungry bubble, and the wake card of a sleeping pet.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import { describe, it } from 'node:test';
import { earlierRun } from '../lib/earlierRun.mjs';
import { clickPet, overlayRect, petBox, screenSize } from '../lib/overlayPet.mjs';
import { invoke, useProgram, waitFor } from '../lib/program.mjs';

const emit = (page, event, payload) => page.evaluate((name, value) => window.__TALMO_SHELL__.emit(name, value), event, payload);
const BOARD = '[data-testid="word-board"]';
const BUBBLE = '[data-testid="pet"] .speech-bubble';
const WAKE_CARD = '[data-testid="pet"] .wake-card';
const PET = '[data-testid="pet"] .pet__body';
const wakeCardOpen = () => document.querySelector('[data-testid="pet"] .wake-card') !== null;
const wakeCardClosed = () => document.querySelector('[data-testid="pet"] .wake-card') === null;

describe('boxes beside the pet at the top of the screen', () => {
  const context = useProgram(
    {},
    {
      // A user's earlier run left a word to review and the always-out pet.
      beforeLaunch: async (ctx) => {
        const env = { ...process.env, DISPLAY: ctx.display.display };
        const helpers = [spawn('xcompmgr', ['-n'], { env, stdio: 'ignore' }), spawn('openbox', [], { env, stdio: 'ignore' })];
        ctx.afterStop = () => helpers.forEach((helper) => helper.kill('SIGTERM'));
        await earlierRun(ctx.display.display, ctx.user, {
          words: [{ word: 'lantern', meaning: 'đèn lồng' }],
          settings: { typingEnabled: true, petMode: 'mode1', hasOnboarded: true },
        });
      },
    },
  );

  /** The top edge's middle and the two top corners, for a pet of `size` on `screen`. */
  const topPlaces = (screen, size) => [
    ['the top edge', Math.round((screen.width - size) / 2), 0],
    ['the top left corner', 0, 0],
    ['the top right corner', screen.width - size, 0],
  ];

  /**
   * Puts the pet at (x, y), again until it stands near there: a walking pet may not take the first,
   * and walks on from there while it is looked for.
   */
  const putPet = (overlay, x, y, what) =>
    waitFor(
      async () => {
        await emit(overlay, 'pet://position-restore', { x, y });
        const pet = await overlayRect(overlay, PET);
        return pet && Math.abs(pet.x - x) < pet.width / 2 && Math.abs(pet.y - y) < pet.height / 2;
      },
      { what: `the pet at ${what}` },
    );

  const assertInside = (rect, screen, what) =>
    assert.ok(
      rect && rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= screen.width && rect.y + rect.height <= screen.height,
      `${what} inside the ${screen.width}x${screen.height} screen: ${JSON.stringify(rect)}`,
    );

  it('keeps the board of the carried word inside, also while the pet walks on from the top', async () => {
    const overlay = await context.program.page('overlay');
    await waitFor(() => overlayRect(overlay, BOARD), { what: 'the pet carrying the word' });
    const screen = await screenSize(overlay);
    const { width: size } = await petBox(overlay);
    for (const [where, x, y] of topPlaces(screen, size)) {
      await putPet(overlay, x, y, where);
      for (let look = 0; look < 8; look++) {
        assertInside(await overlayRect(overlay, BOARD), screen, `the board with the pet walking from ${where}, look ${look}`);
        await sleep(250);
      }
    }
  });

  it('keeps the hungry bubble inside', async () => {
    const overlay = await context.program.page('overlay');
    // A hungry pet stands still and asks for food.
    await emit(overlay, 'pet://hunger-update', { hunger_level: 30 });
    try {
      await waitFor(() => overlayRect(overlay, BUBBLE), { what: 'the hungry bubble' });
      const screen = await screenSize(overlay);
      const { width: size } = await petBox(overlay);
      for (const [where, x, y] of topPlaces(screen, size)) {
        await putPet(overlay, x, y, where);
        assertInside(await overlayRect(overlay, BUBBLE), screen, `the hungry bubble with the pet at ${where}`);
      }
    } finally {
      // Fed again: a click on a hungry pet feeds it.
      await emit(overlay, 'pet://hunger-update', { hunger_level: 80 });
    }
    await waitFor(async () => (await overlayRect(overlay, BUBBLE)) === null, { what: 'a fed pet' });
  });

  it('keeps the wake card of a sleeping pet inside', async () => {
    const overlay = await context.program.page('overlay');
    await invoke(overlay, 'set_pause', { paused: true });
    await emit(overlay, 'app://mode-changed', { mode: 'mode2' });
    await waitFor(async () => (await overlay.$eval('[data-testid="pet"]', (pet) => pet.dataset.phase)) === 'sleeping', { what: 'a sleeping pet' });
    const screen = await screenSize(overlay);
    const { width: size } = await petBox(overlay);
    for (const [where, x, y] of topPlaces(screen, size)) {
      await putPet(overlay, x, y, where);
      await clickPet(context.display.display, overlay, wakeCardOpen, 'the wake card');
      assertInside(await overlayRect(overlay, WAKE_CARD), screen, `the wake card with the pet asleep at ${where}`);
      await clickPet(context.display.display, overlay, wakeCardClosed, 'the wake card closed');
    }
  });
});
