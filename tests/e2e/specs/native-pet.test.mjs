// The pet drawn by the shell's own window under a compositor: its picture on the screen where the
// page's pet stands, clicks on it and beside it, a drag, and its sleeping clip playing on.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { describe, it } from 'node:test';
import { bareAt, clickPet, petBox, pressPet, screenAt as screenAtOf } from '../lib/overlayPet.mjs';
import { invoke, useProgram, waitFor, xrun } from '../lib/program.mjs';

const emit = (page, event, payload) => page.evaluate((name, value) => window.__TALMO_SHELL__.emit(name, value), event, payload);

describe('native pet', () => {
  const context = useProgram(
    {},
    {
      beforeLaunch: (ctx) => {
        const compositor = spawn('xcompmgr', ['-n'], { env: { ...process.env, DISPLAY: ctx.display.display }, stdio: 'ignore' });
        ctx.afterStop = () => compositor.kill('SIGTERM');
      },
    },
  );
  const xdotool = (...args) => xrun(context.display.display, 'xdotool', args);
  const screenAt = (box) => screenAtOf(context.display.display, box);
  const bare = (box) => bareAt(context.display.display, box);
  const asleep = async (overlay) => {
    await invoke(overlay, 'set_pause', { paused: true });
    await emit(overlay, 'app://mode-changed', { mode: 'mode2' });
    await waitFor(async () => (await overlay.$eval('[data-testid="pet"]', (pet) => pet.dataset.phase)) === 'sleeping', { what: 'a sleeping pet' });
    // Where its start-up rise ends: the same place twice in a row.
    let last = null;
    await waitFor(
      async () => {
        const box = JSON.stringify(await petBox(overlay));
        const still = box === last;
        last = box;
        return still;
      },
      { what: 'a still pet', intervalMs: 300 },
    );
  };

  // Below the settings window, which stands in the screen's middle.
  const placed = async (overlay, x, y) => {
    await emit(overlay, 'pet://position-restore', { x, y });
    return waitFor(
      async () => {
        const pet = await petBox(overlay);
        return Math.abs(pet.x - x) < 2 && Math.abs(pet.y - y) < 2 ? pet : null;
      },
      { what: `the pet at ${x}, ${y}` },
    );
  };

  it('is drawn by its own window, not by the page, where the page places it', async () => {
    const overlay = await context.program.page('overlay');
    await waitFor(() => overlay.$('[data-testid="pet"] .pet__body[data-native]'), { what: 'the page handing the pet to the shell' });
    await asleep(overlay);
    assert.equal(await overlay.$('[data-testid="pet"] .pet__body canvas'), null);
    const box = await placed(overlay, 200, 900);
    // A window of the pet's size of its own, where the page's pet stands.
    const geometry = `${box.width}x${box.height}+${Math.round(box.x)}+${Math.round(box.y)}`;
    await waitFor(async () => (await xrun(context.display.display, 'xwininfo', ['-root', '-tree'])).includes(geometry), {
      what: `a window ${geometry}`,
    });
    await waitFor(async () => !(await bare(box)), { what: 'the pet on the screen' });
    assert.ok(await bare({ ...box, x: box.x + 400 }), 'the desktop beside the pet is bare');
  });

  it('plays its sleeping clip on: two pictures a moment apart differ', async () => {
    const overlay = await context.program.page('overlay');
    await asleep(overlay);
    const box = await petBox(overlay);
    const first = await screenAt(box);
    await waitFor(async () => (await screenAt(box)) !== first, { what: 'the sleeping pet to change', timeoutMs: 5000 });
    assert.equal(await bare(box), false);
  });

  it('shows its window again when another client unmaps it', async () => {
    const overlay = await context.program.page('overlay');
    await asleep(overlay);
    const box = await placed(overlay, 240, 880);
    const shown = async () => (await xdotool('search', '--onlyvisible', '--name', '^Talmo pet$').catch(() => '')).trim();
    const id = await waitFor(shown, { what: "the pet's window" });
    await xdotool('windowunmap', id);
    await waitFor(async () => (await shown()) === id, { what: "the pet's window mapped again" });
    await waitFor(async () => !(await bare(box)), { what: 'the pet on the screen again' });
  });

  it('lets a click beside it through to the window below', async () => {
    const overlay = await context.program.page('overlay');
    const settings = await context.program.page('settings');
    await asleep(overlay);
    await waitFor(() => settings.evaluate(() => document.visibilityState === 'visible'), { what: 'settings window' });
    await emit(overlay, 'pet://position-restore', { x: 1000, y: 480 });
    const box = await waitFor(async () => {
      const pet = await petBox(overlay);
      return Math.abs(pet.x - 1000) < 2 ? pet : null;
    }, { what: 'the pet beside the middle' });
    await settings.evaluate(() => {
      window.__downs = 0;
      document.addEventListener('mousedown', () => window.__downs++, true);
    });
    await xdotool('mousemove', String(Math.round(box.x - 40)), String(Math.round(box.y + box.height / 2)), 'click', '1');
    await waitFor(() => settings.evaluate(() => window.__downs === 1), { what: 'the click on the settings window' });
  });

  it("moves by the pointer's distance when dragged, its picture with it", async () => {
    const overlay = await context.program.page('overlay');
    await asleep(overlay);
    const before = await placed(overlay, 300, 880);
    const start = [Math.round(before.x + before.width / 2), Math.round(before.y + before.height / 2)];
    await pressPet(context.display.display, overlay, start);
    // Towards the screen's middle, so that no edge stops the pet short of the pointer.
    const dx = start[0] < 960 ? 15 : -15;
    for (let step = 1; step <= 10; step++) await xdotool('mousemove', String(start[0] + dx * step), String(start[1]));
    await xdotool('mouseup', '1');
    const after = await waitFor(
      async () => {
        const box = await petBox(overlay);
        return Math.abs(box.x - (before.x + 10 * dx)) <= 1 ? box : null;
      },
      { what: "the pet moved by the pointer's distance" },
    );
    assert.ok(Math.abs(after.y - before.y) <= 1);
    await waitFor(async () => !(await bare(after)), { what: 'the picture at the new place' });
    // Farther than its width: the old place is bare again.
    await waitFor(() => bare(before), { what: 'the old place bare' });
  });

  it('opens the word pop-up when clicked while carrying a word', async () => {
    const overlay = await context.program.page('overlay');
    const settings = await context.program.page('settings');
    const card = await invoke(settings, 'add_vocab', { deckId: 6, word: 'lantern', meaning: 'đèn lồng' });
    assert.equal(card.ok, true, JSON.stringify(card));
    await emit(overlay, 'app://mode-changed', { mode: 'mode1' });
    await invoke(overlay, 'set_pause', { paused: false });
    await waitFor(() => overlay.evaluate(() => document.querySelector('[data-testid="word-board"]') !== null), { what: 'the pet carrying the word' });
    await clickPet(context.display.display, overlay, () => document.querySelector('[data-testid="word-popup"]') !== null, 'the word pop-up');
  });
});
