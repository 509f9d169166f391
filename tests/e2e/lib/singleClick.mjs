// One click on the walking pet as a user gives it: the hand comes to the pet's middle, rests a
// moment and presses once, with no second try. Says where the press went (to the pet, to a box the
// overlay draws, to a bare part of the overlay, to the window below, or to no window) and what the
// screen showed under the pointer just before the press and just after it.
import { execFile } from 'node:child_process';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { promisify } from 'node:util';
import { deviceRatio, moveAsHand, overlayRect } from './overlayPet.mjs';
import { waitFor, xrun } from './program.mjs';

const PET_BODY = '[data-testid="pet"] .pet__body';

/**
 * Counts the presses the overlay page gets, and keeps those on the pet from the page: the pet walks
 * on instead of opening the new-word picker, so the next click finds it walking.
 */
export const countPagePresses = (overlay) =>
  overlay.evaluate((body) => {
    if (window.__pagePresses) return;
    window.__pagePresses = { pet: 0, box: 0, bare: 0 };
    const onPet = (event) => Boolean(event.target.closest?.(body));
    const kind = (event) => (onPet(event) ? 'pet' : event.target.closest?.('[data-interactive]') ? 'box' : 'bare');
    window.addEventListener('pointerdown', (event) => window.__pagePresses[kind(event)]++, true);
    for (const type of ['pointerdown', 'mousedown', 'pointerup', 'mouseup', 'click']) {
      window.addEventListener(type, (event) => onPet(event) && event.stopImmediatePropagation(), true);
    }
  }, PET_BODY);

const pagePresses = (overlay) => overlay.evaluate(() => ({ ...window.__pagePresses }));

// The system's own Python without site packages: a read of a few pixels in some 40 ms.
const pixelsScript = join(import.meta.dirname, 'screen-pixels.py');
async function pixelsAround(display, [x, y], radius = 2) {
  const { stdout } = await promisify(execFile)('/usr/bin/python3', ['-S', pixelsScript, String(x - radius), String(y - radius), String(2 * radius + 1), String(2 * radius + 1)], {
    env: { ...process.env, DISPLAY: display },
  });
  return stdout.split(/\s+/).filter(Boolean);
}

/** The pet's body in device pixels once two reads 150 ms apart find it moved. */
async function walkingPet(overlay) {
  const ratio = await deviceRatio(overlay);
  return waitFor(
    async () => {
      const first = await overlayRect(overlay, PET_BODY);
      await sleep(150);
      const then = await overlayRect(overlay, PET_BODY);
      if (!first || !then || then.width === 0 || (first.x === then.x && first.y === then.y)) return null;
      return { x: then.x * ratio, y: then.y * ratio, width: then.width * ratio, height: then.height * ratio };
    },
    { what: 'the pet walking', timeoutMs: 30000 },
  );
}

/**
 * Clicks the walking pet once, `restMs` after the pointer reached its middle. `below` counts the
 * presses of the window under the overlay, whose colour is `bare`: the screen shows it wherever
 * the overlay draws nothing. Gives where the press went, whether the screen showed the drawn pet
 * under the pointer both before and after the press (`petThere`), and whether it showed anything
 * drawn there at either moment (`drawnThere`).
 */
export async function clickWalkingPetOnce(display, overlay, below, bare, { restMs = 200 } = {}) {
  await countPagePresses(overlay);
  const pet = await walkingPet(overlay);
  const middle = [Math.round(pet.x + pet.width / 2), Math.round(pet.y + pet.height / 2)];
  await moveAsHand(display, middle);
  const rest = sleep(restMs);
  const shownBefore = await pixelsAround(display, middle);
  await rest;
  const before = { ...(await pagePresses(overlay)), below: below.presses() };
  await xrun(display, 'xdotool', ['click', '1']);
  const shownAfter = await pixelsAround(display, middle);
  const went = await waitFor(
    async () => {
      const now = await pagePresses(overlay);
      const grown = ['pet', 'box', 'bare'].find((kind) => now[kind] > before[kind]);
      return grown ?? (below.presses() > before.below ? 'below' : null);
    },
    { what: 'the press landing', timeoutMs: 1500, intervalMs: 25 },
  ).catch(() => 'nowhere');
  const drawn = (pixels) => pixels.every((pixel) => pixel !== bare);
  return {
    went,
    petThere: drawn(shownBefore) && drawn(shownAfter),
    drawnThere: shownBefore.some((pixel) => pixel !== bare) || shownAfter.some((pixel) => pixel !== bare),
    at: middle,
  };
}

/** The colour of the bare desktop's window at `point` (device pixels), read once nothing is drawn there. */
export const colourAt = async (display, point) => (await pixelsAround(display, point, 0))[0];

/** Whether a click was lost: it reached no window, the pet under it was passed by, or the overlay took a press on nothing it draws. */
export const lostClick = ({ went, petThere, drawnThere }) =>
  went === 'nowhere' || (petThere && went !== 'pet' && went !== 'box') || (went === 'bare' && !drawnThere);
