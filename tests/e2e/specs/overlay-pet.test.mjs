// The pet on the real overlay: clicks beside it reach the window below, what floats above it keeps
// its own width, it sleeps when paused (its clip still playing), its carried word is answered by
// typing, and feeding opens its quiz. Screenshots of each state are kept as artefacts.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { describe, it } from 'node:test';
import { bareAt, clickPet, overlayRect, petBox, screenAt, screenSize } from '../lib/overlayPet.mjs';
import { invoke, useProgram, waitFor, xrun } from '../lib/program.mjs';

const artifacts = resolve(import.meta.dirname, '../artifacts');

function countMouseDowns(page) {
  return page.evaluate(() => {
    window.__downs = 0;
    document.addEventListener('mousedown', () => window.__downs++, true);
  });
}
const mouseDowns = (page) => page.evaluate(() => window.__downs);
/** The element is drawn whole: opaque, on the page and not hidden by an ancestor. */
const fullyShown = (page, selector) =>
  page.evaluate((sel) => {
    const element = document.querySelector(sel);
    if (!element) return false;
    for (let each = element; each; each = each.parentElement) {
      const style = getComputedStyle(each);
      if (style.opacity !== '1' || style.visibility === 'hidden') return false;
    }
    const box = element.getBoundingClientRect();
    return box.width > 0 && box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight;
  }, selector);
const emit = (page, event, payload) => page.evaluate((name, value) => window.__TALMO_SHELL__.emit(name, value), event, payload);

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
  const click = (overlay, done, what) => clickPet(context.display.display, overlay, done, what);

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

  it('keeps the board above the pet at its own width near either screen edge, and on the screen', async () => {
    const overlay = await context.program.page('overlay');
    const board = '[data-testid="pet"] .pet-above';
    // With no words at all the pet comes out offering new ones.
    await waitFor(() => overlayRect(overlay, board), { what: 'the new-word offer above the pet' });
    const screen = await screenSize(overlay);
    const { width: petSize } = await petBox(overlay);
    const widths = [];
    for (const x of [0, 140, Math.round(screen.width / 2), screen.width - petSize]) {
      // Sent again on every try: a pet busy rising or turning may not take the first one.
      const rect = await waitFor(
        async () => {
          await emit(overlay, 'pet://position-restore', { x, y: screen.height - petSize - 40 });
          const pet = await overlayRect(overlay, '[data-testid="pet"]');
          return pet && Math.abs(pet.x - x) < petSize / 2 ? overlayRect(overlay, board) : null;
        },
        { what: `the pet near x = ${x}` },
      );
      assert.ok(rect.x >= 0 && rect.x + rect.width <= screen.width, `the board at x = ${x} is on the screen: ${JSON.stringify(rect)}`);
      widths.push(Math.round(rect.width));
    }
    assert.ok(widths[0] > petSize, `the board is wider than the pet: ${widths}`);
    assert.deepEqual(widths, widths.map(() => widths[0]));
  });

  it('sleeps in its corner, its clip drawn by its own window and breathing, when paused and put back to rest', async () => {
    const overlay = await context.program.page('overlay');
    await invoke(overlay, 'set_pause', { paused: true });
    await emit(overlay, 'app://mode-changed', { mode: 'mode2' });
    await waitFor(async () => (await overlay.$eval('[data-testid="pet"]', (pet) => pet.dataset.phase)) === 'sleeping', {
      what: 'a sleeping pet',
    });
    const box = await petBox(overlay);
    // With a compositor the shell draws the pet; the page only takes its clicks.
    await waitFor(() => overlay.$('.pet__body[data-native]'), { what: 'the pet handed to the shell' });
    await waitFor(async () => !(await bareAt(context.display.display, box)), { what: 'the sleeping clip drawn' });
    const first = await screenAt(context.display.display, box);
    await shoot('pet-asleep.png');
    await waitFor(async () => (await screenAt(context.display.display, box)) !== first, { what: 'the sleeping clip moving on', timeoutMs: 3000 });
    await shoot('pet-asleep-later.png');
  });

  it('opens the new-word picker on a click while it still offers new words', async () => {
    const overlay = await context.program.page('overlay');
    await click(overlay, () => document.querySelector('.new-words') !== null, 'the new-word picker');
    await shoot('pet-clicked.png');
    await overlay.click('.new-words__close');
    await waitFor(async () => (await overlay.$('.new-words')) === null, { what: 'the picker to close' });
  });

  it('carries a word added after the offer, opens it on a click and grades the answer typed on the real keyboard', async () => {
    const overlay = await context.program.page('overlay');
    const settings = await context.program.page('settings');
    const card = await invoke(settings, 'add_vocab', { deckId: 6, word: 'lantern', meaning: 'đèn lồng' });
    assert.equal(card.ok, true, JSON.stringify(card));
    // Always out before the pause ends: a sleeping pet woken now would first walk down to its side.
    await emit(overlay, 'app://typing-mode-changed', { typing_enabled: true });
    await emit(overlay, 'app://mode-changed', { mode: 'mode1' });
    await invoke(overlay, 'set_pause', { paused: false });
    await waitFor(
      () => overlay.evaluate(() => document.querySelector('[data-testid="word-board"] .pet-board__main')?.textContent === 'đèn lồng'),
      { what: 'the pet carrying the word' },
    );
    await petBox(overlay);
    await shoot('pet-carrying.png');

    await click(overlay, () => document.querySelector('[data-testid="word-popup"]') !== null, 'the word pop-up');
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

  it('opens its quiz over the desktop when fed with a word due', async () => {
    const overlay = await context.program.page('overlay');
    const settings = await context.program.page('settings');
    const card = await invoke(settings, 'add_vocab', { deckId: 6, word: 'harbour', meaning: 'bến cảng' });
    assert.equal(card.ok, true, JSON.stringify(card));
    await overlay.click('[data-testid="word-popup"] .quiz__close');
    await waitFor(async () => (await overlay.$('[data-testid="word-popup"]')) === null, { what: 'the pop-up to close' });
    await emit(overlay, 'pet://feed-now', {});
    await waitFor(() => overlay.evaluate(() => document.querySelector('.quiz--modal .typing-card__meaning')?.textContent === 'bến cảng'), {
      what: 'the quiz asking the due word',
    });
    // The badge the typed answer earned may still be celebrated over the quiz: put it away first.
    await waitFor(
      async () => {
        if (await overlay.$eval('.celebration__continue', (button) => button.click()).then(() => true, () => false)) return false;
        return fullyShown(overlay, '.quiz--modal');
      },
      { what: 'the quiz alone on the screen' },
    );
    await shoot('pet-quiz.png');
  });
});
