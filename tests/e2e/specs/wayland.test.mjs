// The program in a Wayland session, through Xwayland (weston's headless back end): a compositor
// that frames and places the windows it manages wherever it likes. The overlay still covers the
// screen from its origin, and the pet walks with the bubble above it, drawn where the page puts
// them on the screen as the compositor composes it. Screenshots are kept as artefacts. A Wayland
// session without Xwayland stops the start, saying to turn it on.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { describe, it } from 'node:test';
import { promisify } from 'node:util';
import { overlayRect, petBox } from '../lib/overlayPet.mjs';
import { freePort, invoke, makeUser, programEnv, runToExit, useProgram, waitFor, xrun } from '../lib/program.mjs';
import { startWeston } from '../lib/weston.mjs';

const run = promisify(execFile);
const artifacts = resolve(import.meta.dirname, '../artifacts');
const BUBBLE = '[data-testid="pet"] .pet-above';
const emit = (page, event, payload) => page.evaluate((name, value) => window.__TALMO_SHELL__.emit(name, value), event, payload);

/** A signature of the pixels of the PNG `file` inside `box`. */
async function pixelsAt(file, { x, y, width, height }) {
  const crop = `${Math.round(width)}x${Math.round(height)}+${Math.round(x)}+${Math.round(y)}`;
  return (await run('convert', [file, '-crop', crop, '+repage', '-format', '%#', 'info:'])).stdout.trim();
}

/** The box on the screen, inside `region`, of the pixels that differ between two PNG files. */
async function differingBox(file, other, region) {
  const crop = `${region.width}x${region.height}+${region.x}+${region.y}`;
  const args = [file, other, '-compose', 'difference', '-composite', '-crop', crop, '+repage', '-colorspace', 'gray', '-threshold', '0', '-format', '%@', 'info:'];
  const [width, height, x, y] = (await run('convert', args)).stdout.match(/(\d+)x(\d+)\+(\d+)\+(\d+)/).slice(1).map(Number);
  return { x: region.x + x, y: region.y + y, width, height };
}

describe('under a Wayland compositor, through Xwayland', () => {
  mkdirSync(artifacts, { recursive: true });
  const bare = join(artifacts, 'wayland-bare.png');
  const context = useProgram(
    {},
    {
      display: startWeston,
      // The desktop before the program, once drawn and faded in: what a transparent part of the
      // overlay shows.
      beforeLaunch: async (ctx) => {
        let last = null;
        await waitFor(
          async () => {
            await ctx.display.screenshot(bare);
            const now = await pixelsAt(bare, { x: 0, y: 40, width: 1920, height: 1040 });
            const settled = now === last;
            last = now;
            const middle = await run('convert', [bare, '-crop', '200x200+860+440', '-format', '%[fx:minima]', 'info:']);
            return settled && Number(middle.stdout) > 0;
          },
          { what: 'the desktop drawn', intervalMs: 500 },
        );
      },
    },
  );

  it('covers the screen from its origin with the overlay', async () => {
    const display = context.display.display;
    const ids = (await xrun(display, 'xdotool', ['search', '--onlyvisible', '--name', '^Talmo$'])).split('\n').filter(Boolean);
    const places = [];
    for (const id of ids) {
      const info = await xrun(display, 'xwininfo', ['-id', id]);
      const read = (name) => Number(info.match(new RegExp(`${name}:\\s+(-?\\d+)`))[1]);
      places.push({ x: read('Absolute upper-left X'), y: read('Absolute upper-left Y'), width: read('Width'), height: read('Height') });
    }
    assert.ok(
      places.some((place) => place.x === 0 && place.y === 0 && place.width === 1920 && place.height === 1080),
      `a 1920x1080 overlay at 0, 0 among ${JSON.stringify(places)}`,
    );
  });

  it('walks the pet with its bubble above it', async () => {
    const overlay = await context.program.page('overlay');
    // With no words at all the pet comes out offering new ones, and wanders.
    await waitFor(() => overlayRect(overlay, BUBBLE), { what: 'the new-word offer above the pet' });
    const samples = [];
    for (let sample = 0; sample < 300 && new Set(samples.map(({ pet }) => `${pet.x} ${pet.y}`)).size < 8; sample++) {
      const [pet, bubble] = [await petBox(overlay), await overlayRect(overlay, BUBBLE)];
      // Held above the pet's head, overlapping it across, though kept on the screen at its edges.
      assert.ok(bubble.y + bubble.height <= pet.y + 8 && bubble.y + bubble.height >= pet.y - 60, `the bubble above the pet: ${JSON.stringify({ pet, bubble })}`);
      assert.ok(bubble.x < pet.x + pet.width && bubble.x + bubble.width > pet.x, `the bubble across the pet: ${JSON.stringify({ pet, bubble })}`);
      samples.push({ pet, bubble });
      await sleep(100);
    }
    const places = (part) => new Set(samples.map((each) => `${Math.round(each[part].x)} ${Math.round(each[part].y)}`)).size;
    assert.ok(places('pet') >= 8, `the pet walked: ${places('pet')} places in ${samples.length} samples`);
    assert.ok(places('bubble') >= 8, `the bubble went with it: ${places('bubble')} places`);
  });

  it('draws the pet on the screen where the page puts it, the desktop around it bare', async () => {
    const overlay = await context.program.page('overlay');
    await invoke(overlay, 'set_pause', { paused: true });
    await emit(overlay, 'app://mode-changed', { mode: 'mode2' });
    await waitFor(async () => (await overlay.$eval('[data-testid="pet"]', (pet) => pet.dataset.phase)) === 'sleeping', { what: 'a sleeping pet' });
    // Right of the settings window, which the compositor places at its top left.
    const place = { x: 1500, y: 700 };
    const pet = await waitFor(
      async () => {
        await emit(overlay, 'pet://position-restore', place);
        const box = await petBox(overlay);
        return Math.abs(box.x - place.x) < 2 && Math.abs(box.y - place.y) < 2 ? box : null;
      },
      { what: `the pet at ${place.x}, ${place.y}` },
    );
    // The page's frame reaches the screen through Xwayland and the compositor a moment later.
    const shot = join(artifacts, 'wayland-pet.png');
    await waitFor(
      async () => {
        await context.display.screenshot(shot);
        return (await pixelsAt(shot, pet)) !== (await pixelsAt(bare, pet));
      },
      { what: 'the pet drawn where the page put it' },
    );
    // Its picture lies inside the page's box for it, not beside it: below the sleep marks over
    // its head, the screen differs from the desktop only inside that box.
    const below = { x: pet.x - 60, y: pet.y + 50, width: pet.width + 120, height: pet.height + 10 };
    const drawn = await differingBox(shot, bare, below);
    assert.ok(
      drawn.x >= pet.x && drawn.x + drawn.width <= pet.x + pet.width && drawn.y + drawn.height <= pet.y + pet.height,
      `the picture ${JSON.stringify(drawn)} inside the pet's box ${JSON.stringify(pet)}`,
    );
    // Left of the pet and above it: the overlay shows the desktop there.
    for (const away of [
      { ...pet, x: pet.x - 2 * pet.width },
      { ...pet, y: pet.y - 3 * pet.height },
    ]) {
      assert.equal(await pixelsAt(shot, away), await pixelsAt(bare, away), `the bare desktop at ${JSON.stringify(away)}`);
    }
  });
});

describe('in a Wayland session without Xwayland', () => {
  it('stops the start, saying to turn Xwayland on', async () => {
    const user = makeUser();
    try {
      const { DISPLAY, ...env } = programEnv('', user, await freePort(), { WAYLAND_DISPLAY: 'wayland-0', QT_QPA_PLATFORM: 'wayland' });
      const { code, stderr } = await runToExit(env);
      assert.equal(code, 1, stderr);
      assert.match(stderr, /^fatal: no X server in this Wayland session: turn Xwayland on/m);
    } finally {
      user.cleanup();
    }
  });
});
