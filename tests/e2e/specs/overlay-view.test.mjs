// The overlay's web view follows the pet: only the pet's box while the pet is alone, the whole
// overlay while a dialog is open. A real drag moves the pet as far as the pointer went, and a real
// click then finds it where it was drawn.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { clickPet, overlayRect, petBox, pressPet } from '../lib/overlayPet.mjs';
import { invoke, useProgram, waitFor, xrun } from '../lib/program.mjs';

/** The view's rectangle in the overlay, as the page draws for it. */
const viewRect = (overlay) =>
  overlay.evaluate(() => {
    const pet = document.querySelector('[data-testid="pet"]');
    return pet && { x: Number(pet.dataset.viewX), y: Number(pet.dataset.viewY), width: innerWidth, height: innerHeight };
  });
/** The part of `box` on a 1920 x 1080 screen. */
const onScreen = (box) => {
  const [x, y] = [Math.max(0, box.x), Math.max(0, box.y)];
  return { x, y, width: Math.min(1920, box.x + box.width) - x, height: Math.min(1080, box.y + box.height) - y };
};
const inside = (box, rect) => box.x >= rect.x && box.y >= rect.y && box.x + box.width <= rect.x + rect.width && box.y + box.height <= rect.y + rect.height;

describe('overlay view', () => {
  const context = useProgram();
  const xdotool = (...args) => xrun(context.display.display, 'xdotool', args);

  it('covers the board above the pet, and takes the whole overlay while a dialog is open', async () => {
    const overlay = await context.program.page('overlay');
    // With no words at all the pet comes out offering new ones, on a board above it.
    await waitFor(
      async () => {
        const [board, view] = [await overlayRect(overlay, '[data-testid="pet"] .pet-above'), await viewRect(overlay)];
        return board && view.width < 1920 && inside(onScreen(board), view);
      },
      { what: 'the new-word offer inside a small view' },
    );
    // A real click reaches the pet where the page drew it: the shell moved the view there.
    await clickPet(context.display.display, overlay, () => document.querySelector('.new-words') !== null, 'the new-word picker');
    assert.deepEqual(await viewRect(overlay), { x: 0, y: 0, width: 1920, height: 1080 });
    await overlay.click('.new-words__close');
    // Read together on every try: the pet walks on, and the view with it.
    await waitFor(
      async () => {
        const [pet, view] = [await petBox(overlay), await viewRect(overlay)];
        return view.width < 1920 && inside(pet, view);
      },
      { what: 'the view back around the pet' },
    );
  });
  it('shows only the pet while it sleeps, and a drag moves the pet by the pointer’s distance inside the view', async () => {
    const overlay = await context.program.page('overlay');
    await invoke(overlay, 'set_pause', { paused: true });
    await overlay.evaluate(() => window.__TALMO_SHELL__.emit('app://mode-changed', { mode: 'mode2' }));
    await waitFor(async () => (await overlay.$eval('[data-testid="pet"]', (pet) => pet.dataset.phase)) === 'sleeping', { what: 'a sleeping pet' });
    // Asleep where its start-up rise ends: the same place twice in a row.
    let last = null;
    const start = await waitFor(
      async () => {
        const [pet, view] = [await petBox(overlay), await viewRect(overlay)];
        const still = JSON.stringify({ pet, view }) === JSON.stringify(last);
        last = { pet, view };
        return still && view.width < 1920 && inside(pet, view) ? { pet, view } : null;
      },
      { what: 'a still pet in a small view', intervalMs: 300 },
    );

    const centre = [Math.round(start.pet.x + start.pet.width / 2), Math.round(start.pet.y + start.pet.height / 2)];
    await pressPet(context.display.display, overlay, centre);
    // Towards the screen's middle, so that no edge stops the pet short of the pointer.
    const [dx, dy] = [centre[0] < 960 ? 15 : -15, centre[1] < 540 ? 10 : -10];
    for (let step = 0; step < 10; step++) await xdotool('mousemove_relative', '--', String(dx), String(dy));
    await xdotool('mouseup', '1');
    const end = await waitFor(
      async () => {
        const [pet, view] = [await petBox(overlay), await viewRect(overlay)];
        return pet.x !== start.pet.x ? { pet, view } : null;
      },
      { what: 'the dragged pet' },
    );
    assert.deepEqual([end.pet.x - start.pet.x, end.pet.y - start.pet.y], [10 * dx, 10 * dy]);
    // The view moves only once the pet leaves the room around it, and then holds it again.
    assert.ok(inside(end.pet, end.view), JSON.stringify(end));
    assert.ok(end.view.width < 1920, 'still a small view');
    assert.equal(await overlay.$('.wake-card'), null, 'a drag is no click');
  });

});
