// The pet on the real overlay: clicks beside it reach the window below, a click on it is taken
// once the pointer moves over it, it sleeps when paused, and its carried word is answered by typing.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { describe, it } from 'node:test';
import { invoke, useProgram, waitFor, xrun } from '../lib/program.mjs';

const artifacts = resolve(import.meta.dirname, '../artifacts');

function countMouseDowns(page) {
  return page.evaluate(() => {
    window.__downs = 0;
    document.addEventListener('mousedown', () => window.__downs++, true);
  });
}
const mouseDowns = (page) => page.evaluate(() => window.__downs);

describe('overlay pet', () => {
  const context = useProgram(
    {},
    {
      // A compositor, so the transparent overlay shows the desktop in screenshots.
      beforeLaunch: (ctx) => {
        const compositor = spawn('xcompmgr', ['-n'], { env: { ...process.env, DISPLAY: ctx.display.display }, stdio: 'ignore' });
        ctx.afterStop = () => compositor.kill('SIGTERM');
      },
    },
  );
  const xdotool = (...args) => xrun(context.display.display, 'xdotool', args);
  const shoot = (name) => {
    mkdirSync(artifacts, { recursive: true });
    return xrun(context.display.display, 'import', ['-window', 'root', join(artifacts, name)]);
  };

  /** The pet's box in overlay coordinates once it is on the screen. */
  const petBox = (overlay) =>
    waitFor(
      () =>
        overlay.evaluate(() => {
          const body = document.querySelector('[data-testid="pet"] .pet__body');
          if (!body) return null;
          const box = body.getBoundingClientRect();
          return box.top > 0 && box.bottom < window.innerHeight ? { x: box.left, y: box.top, size: box.width } : null;
        }),
      { what: 'the pet on screen' },
    );

  /** Moves the pointer onto the pet with a real motion and clicks until `done` holds. */
  async function clickPet(overlay, done, what) {
    await waitFor(
      async () => {
        const { x, y, size } = await petBox(overlay);
        const centre = [Math.round(x + size / 2), Math.round(y + size / 2)];
        // The last step is a real motion: the overlay learns of it and stops passing clicks through.
        await xdotool('mousemove', String(centre[0] + 20), String(centre[1] + 20));
        await xdotool('mousemove_relative', '--', '-20', '-20');
        await xdotool('click', '1');
        return overlay.evaluate(done);
      },
      { what, intervalMs: 300 },
    );
  }

  it('lets a click beside the pet through to the window below', async () => {
    const overlay = await context.program.page('overlay');
    const settings = await context.program.page('settings');
    await petBox(overlay);
    await waitFor(() => settings.evaluate(() => document.visibilityState === 'visible'), { what: 'settings window' });
    for (const id of (await xdotool('search', '--name', '^Talmo$')).split('\n').filter(Boolean)) {
      if ((await xdotool('getwindowgeometry', id)).includes('1920x1080')) await xdotool('windowraise', id);
    }
    await countMouseDowns(overlay);
    await countMouseDowns(settings);
    await xdotool('mousemove', '960', '540', 'click', '1');
    await waitFor(async () => (await mouseDowns(settings)) === 1, { what: 'the click on the settings window' });
    assert.equal(await mouseDowns(overlay), 0);
  });

  it('sleeps in its corner when paused and put back to rest', async () => {
    const overlay = await context.program.page('overlay');
    await invoke(overlay, 'set_pause', { paused: true });
    await overlay.evaluate(() => window.__TALMO_SHELL__.emit('app://mode-changed', { mode: 'mode2' }));
    await waitFor(async () => (await overlay.$eval('[data-testid="pet"]', (pet) => pet.dataset.phase)) === 'sleeping', {
      what: 'a sleeping pet',
    });
    await petBox(overlay);
    await shoot('pet-asleep.png');
  });

  it('takes a click once the pointer moves over the sleeping pet', async () => {
    const overlay = await context.program.page('overlay');
    await countMouseDowns(overlay);
    await clickPet(overlay, () => window.__downs > 0, 'the click on the pet');
    await shoot('pet-clicked.png');
  });

  it('opens the carried word on a click and grades the answer typed on the real keyboard', async () => {
    const overlay = await context.program.page('overlay');
    const settings = await context.program.page('settings');
    const card = await invoke(settings, 'add_vocab', { deckId: 6, word: 'lantern', meaning: 'đèn lồng' });
    assert.equal(card.ok, true, JSON.stringify(card));
    await invoke(overlay, 'set_pause', { paused: false });
    await overlay.evaluate(() => {
      window.__TALMO_SHELL__.emit('app://typing-mode-changed', { typing_enabled: true });
      window.__TALMO_SHELL__.emit('app://mode-changed', { mode: 'mode1' });
    });
    // The empty start left the pet offering new words: put the offer off for today first.
    await clickPet(overlay, () => document.querySelector('.new-words') !== null, 'the new-word offer');
    await overlay.click('.new-words .btn--secondary');
    await clickPet(overlay, () => document.querySelector('[data-testid="word-popup"]') !== null, 'the word pop-up');
    assert.equal(await overlay.$eval('.word-popup__prompt', (prompt) => prompt.textContent), 'đèn lồng');
    await waitFor(() => overlay.evaluate(() => document.activeElement?.matches('[data-testid="word-popup"] input') === true), {
      what: 'the answer field focused',
    });
    await xdotool('type', '--delay', '40', 'lantern');
    await xdotool('key', 'Return');
    await waitFor(() => overlay.evaluate(() => document.querySelector('[data-testid="word-popup"] [data-status="clean"]') !== null), {
      what: 'the graded answer',
    });
    const due = await invoke(settings, 'get_due_cards');
    assert.equal(due.ok, true, JSON.stringify(due));
    assert.equal(due.value.some((each) => each.id === card.value.id), false);
  });
});
