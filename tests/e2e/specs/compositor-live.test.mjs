// A compositor that starts or stops while the program runs is followed. One that starts gives the
// pet its own window, which takes a real click; one that stops leaves the overlay cut to what its
// page draws: a window below it shows pixel for pixel, and the page draws the pet over the desktop.
// Without a window manager, and with openbox.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { desktopAwayFromPet, differingPixels, showDesktopPicture, waitForPetOverDesktop } from '../lib/desktopPicture.mjs';
import { clickPet } from '../lib/overlayPet.mjs';
import { invoke, useProgram, waitFor, xrun } from '../lib/program.mjs';

const emit = (page, event, payload) => page.evaluate((name, value) => window.__TALMO_SHELL__.emit(name, value), event, payload);
const DESKTOP = '3a7d44';
// Top right, away from the pet, which walks the lower half of the screen.
const PICTURE = { x: 1560, y: 80, width: 240, height: 160 };
// Patches of desktop clear of the picture window and of the settings window in the middle.
const PATCHES = [
  { x: 40, y: 40, width: 300, height: 150 },
  { x: 40, y: 880, width: 300, height: 150 },
  { x: 1580, y: 880, width: 300, height: 150 },
  { x: 40, y: 460, width: 300, height: 150 },
];

/** One program on a desktop with the picture window, `before` run first (a window manager). */
function desktopWithPicture(before) {
  const folder = mkdtempSync(join(tmpdir(), 'talmo-compositor-'));
  const context = useProgram(
    {},
    {
      beforeLaunch: async (ctx) => {
        const stopBefore = await before(ctx.display.display);
        context.picture = await showDesktopPicture(ctx.display.display, folder, DESKTOP, PICTURE);
        ctx.afterStop = () => {
          context.compositor?.kill('SIGTERM');
          context.picture.stop();
          stopBefore();
          rmSync(folder, { recursive: true, force: true });
        };
      },
    },
  );
  const display = () => context.display.display;
  const nativeWindows = async () => (await xrun(display(), 'xdotool', ['search', '--onlyvisible', '--name', '^Talmo pet$']).catch(() => '')).trim();
  return {
    context,
    startCompositor: () => {
      context.compositor = spawn('xcompmgr', ['-n'], { env: { ...process.env, DISPLAY: display() }, stdio: 'ignore' });
    },
    stopCompositor: () => {
      context.compositor.kill('SIGTERM');
      return new Promise((done) => context.compositor.once('exit', done));
    },
    /** Waits until the shell draws the pet in its own window and the page no longer does. */
    nativePet: async (overlay) => {
      await waitFor(() => overlay.$('[data-testid="pet"] .pet__body[data-native]'), { what: 'the page handing the pet to the shell' });
      await waitFor(async () => (await nativeWindows()) !== '', { what: "the pet's own window" });
    },
    /** Waits until the page draws the pet and the overlay, cut to it, leaves the desktop and the window below on the screen. */
    pageDrawnPet: async (overlay) => {
      await waitFor(() => overlay.$('[data-testid="pet"] .pet__body canvas'), { what: 'the page drawing the pet' });
      await waitFor(async () => (await nativeWindows()) === '', { what: "the pet's own window gone" });
      const { where, file } = context.picture;
      await waitFor(async () => (await differingPixels(display(), folder, await where(), file)) === 0, { what: 'the picture window shown pixel for pixel' });
      await waitFor(() => desktopAwayFromPet(display(), folder, overlay, PATCHES, DESKTOP), { what: 'the bare desktop away from the pet' });
      await waitForPetOverDesktop(display(), overlay);
    },
  };
}

describe('a compositor starting and stopping while the program runs, no window manager', () => {
  const desktop = desktopWithPicture(async () => () => undefined);
  const { context } = desktop;

  it('takes the pet into its own window when a compositor starts, and the pet answers a real click', async () => {
    const overlay = await context.program.page('overlay');
    const settings = await context.program.page('settings');
    await desktop.pageDrawnPet(overlay);
    // A word to carry, so that a click on the pet opens its pop-up.
    const card = await invoke(settings, 'add_vocab', { deckId: 6, word: 'lantern', meaning: 'đèn lồng' });
    assert.equal(card.ok, true, JSON.stringify(card));
    await emit(overlay, 'app://mode-changed', { mode: 'mode1' });
    await invoke(overlay, 'set_pause', { paused: false });
    desktop.startCompositor();
    await desktop.nativePet(overlay);
    await waitFor(() => overlay.evaluate(() => document.querySelector('[data-testid="word-board"]') !== null), { what: 'the pet carrying the word' });
    await clickPet(context.display.display, overlay, () => document.querySelector('[data-testid="word-popup"]') !== null, 'the word pop-up');
    await overlay.$eval('[data-testid="word-popup"] .quiz__close', (close) => close.click());
    await waitFor(() => overlay.evaluate(() => document.querySelector('[data-testid="word-popup"]') === null), { what: 'the pop-up closed' });
  });

  it('cuts the overlay to the pet the page draws when the compositor stops', async () => {
    const overlay = await context.program.page('overlay');
    await desktop.nativePet(overlay);
    await desktop.stopCompositor();
    await desktop.pageDrawnPet(overlay);
  });
});

describe('a compositor that ran from the start stopping under openbox', () => {
  const desktop = desktopWithPicture(async (display) => {
    desktop.startCompositor();
    const openbox = spawn('openbox', [], { env: { ...process.env, DISPLAY: display }, stdio: 'ignore' });
    await waitFor(async () => (await xrun(display, 'xprop', ['-root', '_NET_SUPPORTING_WM_CHECK']).catch(() => '')).includes('window id'), {
      what: 'openbox',
    });
    return () => openbox.kill('SIGTERM');
  });
  const { context } = desktop;

  it('gives the pet back to the page, over the desktop and the window below', async () => {
    const overlay = await context.program.page('overlay');
    await desktop.nativePet(overlay);
    await desktop.stopCompositor();
    await desktop.pageDrawnPet(overlay);
  });
});
