// The program on monitors of the X server's own (Xorg's dummy driver): two monitors at twice the
// scale, covered by the overlay from the desktop's corner with the pet's window where its page
// puts it, whichever monitor is primary, whatever each monitor's own scale, and after the primary
// is resized and set back, with the board the page draws just above the pet and a real click on
// the pet's window reaching the page; a pet dragged across monitors at either scale, which stays
// where the pointer holds it; and monitors that shrink or are unplugged while it runs,
// which bring the pet, its saved place and the settings window back onto what is left, as a
// restart would.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { inside, leftAndRight, onDesktop, useMonitors, windowsNamed as windows } from '../lib/monitors.mjs';
import { clickPetWindow, deviceRatio, overlayRect, pressPet, stillPetWindow } from '../lib/overlayPet.mjs';
import { invoke, waitFor, xrun } from '../lib/program.mjs';

const emit = (page, event, payload) => page.evaluate((name, value) => window.__TALMO_SHELL__.emit(name, value), event, payload);

const withCompositor = (env = {}) => ({ env, helpers: [['xcompmgr', '-n']] });

/** Puts the pet to sleep (it then stands still where it is put) at (x, y) of the overlay. */
async function asleepAt(overlay, x, y) {
  await invoke(overlay, 'set_pause', { paused: true });
  await emit(overlay, 'app://mode-changed', { mode: 'mode2' });
  await waitFor(async () => (await overlay.$eval('[data-testid="pet"]', (pet) => pet.dataset.phase)) === 'sleeping', { what: 'a sleeping pet' });
  await emit(overlay, 'pet://position-restore', { x, y });
  return waitFor(
    async () => {
      const box = await overlayRect(overlay, '[data-testid="pet"] .pet__body');
      return box && Math.abs(box.x - x) < 2 && Math.abs(box.y - y) < 2 ? box : null;
    },
    { what: `the pet at ${x}, ${y}` },
  );
}

/** The sleeping pet once the page and its own window agree on where it stands, in X pixels at `scale`. */
async function agreedPet(ctx, scale = 1) {
  let last = null;
  return waitFor(
    async () => {
      const box = await overlayRect(ctx.overlay, '[data-testid="pet"] .pet__body');
      const [own] = await windows(ctx.display, 'Talmo pet');
      if (!box || !own) return null;
      const page = { x: Math.round(box.x * scale), y: Math.round(box.y * scale), width: own.width, height: own.height };
      const agreed = page.x === own.x && page.y === own.y ? JSON.stringify(page) : null;
      const settled = agreed !== null && agreed === last;
      last = agreed;
      return settled ? page : null;
    },
    { what: 'the pet window where the page puts the pet', intervalMs: 300 },
  );
}

const screenSize = async (page) => (await invoke(page, 'get_screen_size')).value;

/**
 * As a user meets it: the overlay covers `desktop`; the sleeping pet put in the middle of the
 * primary monitor shows its own window inside `primary`, where the page puts the pet, with its
 * board just above it; a real click on that window reaches the page. All in X pixels.
 */
async function petOnPrimary(ctx, { desktop, primary }) {
  await waitFor(
    async () => {
      const [overlay] = await windows(ctx.display, 'Talmo');
      return overlay && overlay.x === desktop.x && overlay.y === desktop.y && overlay.width === desktop.width && overlay.height === desktop.height;
    },
    { what: `the overlay over ${JSON.stringify(desktop)}`, timeoutMs: 10000 },
  ).catch(async () => assert.fail(`overlay ${JSON.stringify((await windows(ctx.display, 'Talmo'))[0])} is not ${JSON.stringify(desktop)}`));
  const size = await screenSize(ctx.overlay);
  await asleepAt(ctx.overlay, size.primary_offset_x + Math.round(size.primary_width / 2) - 60, size.primary_offset_y + Math.round(size.primary_height / 2) - 60);
  const pet = await stillPetWindow(ctx.display);
  assert.ok(inside(pet, primary), `the pet window ${JSON.stringify(pet)} on the primary ${JSON.stringify(primary)}`);

  const ratio = await deviceRatio(ctx.overlay);
  const page = await overlayRect(ctx.overlay, '[data-testid="pet"] .pet__body');
  assert.deepEqual(
    [pet.x, pet.y, pet.width, pet.height],
    [desktop.x + page.x * ratio, desktop.y + page.y * ratio, page.width * ratio, page.height * ratio],
    'the pet window where the page puts the pet',
  );

  // The offer of new words a fresh user's pet carries, drawn by the page just above the pet.
  const board = await waitFor(() => overlayRect(ctx.overlay, BOARD), { what: 'the board above the pet' });
  const shown = { x: desktop.x + board.x * ratio, y: desktop.y + board.y * ratio, width: board.width * ratio, height: board.height * ratio };
  assert.ok(inside(shown, primary), `the board ${JSON.stringify(shown)} on the primary ${JSON.stringify(primary)}`);
  const gap = pet.y - (shown.y + shown.height);
  assert.ok(
    shown.x < pet.x + pet.width && shown.x + shown.width > pet.x && gap >= 0 && gap <= 20 * ratio,
    `the board ${JSON.stringify(shown)} just above the pet ${JSON.stringify(pet)}`,
  );

  await clickPetWindow(ctx.display, ctx.overlay, pet);
  await waitFor(() => ctx.overlay.$('.new-words'), { what: 'the new-word picker opened by the click' });
}

const BOARD = '[data-testid="pet"] .pet-above';

/** Closes the new-word picker a click on the pet opened. */
async function closePicker(ctx) {
  await ctx.overlay.$eval('.new-words__close', (button) => button.click()).catch(() => {});
  await waitFor(async () => (await ctx.overlay.$('.new-words')) === null, { what: 'the new-word picker closed' });
}

const WHOLE = { x: 0, y: 0, width: 4480, height: 1440 };
const LEFT = { x: 0, y: 0, width: 1920, height: 1080 };
const RIGHT = { x: 1920, y: 0, width: 2560, height: 1440 };

/**
 * The primary on the right shrunk to 1920x1080, which moves no monitor's corner: the overlay
 * covers the smaller desktop and the pet stands, clickable, on the smaller primary.
 */
async function rightPrimaryResized(ctx, scale) {
  await closePicker(ctx);
  await ctx.screen.set({ output: 'DUMMY1', width: 1920, height: 1080, x: 1920, primary: true });
  await waitFor(async () => (await screenSize(ctx.overlay)).primary_width === 1920 / scale, { what: 'the primary resized', timeoutMs: 10000 }).catch(
    async () => assert.fail(`the screen size stays ${JSON.stringify(await screenSize(ctx.overlay))}`),
  );
  assert.deepEqual(Object.values(await screenSize(ctx.overlay)), [3840 / scale, 1080 / scale, 0, 1920 / scale, 0, 1920 / scale, 1080 / scale]);
  await petOnPrimary(ctx, { desktop: { x: 0, y: 0, width: 3840, height: 1080 }, primary: { x: 1920, y: 0, width: 1920, height: 1080 } });
}

/**
 * Drags the sleeping pet, put in the middle of the primary, by its middle with the real pointer:
 * steadily onto the other monitor, then quickly back onto the primary and across it, quicker than
 * the shell moves the view with the pet. Its own window ends where the pointer holds it, kept on the
 * primary, and the page saves that place. Points and rectangles in X pixels.
 */
async function dragAcrossMonitors(ctx, { primary, other, scale }) {
  const size = await screenSize(ctx.overlay);
  await asleepAt(ctx.overlay, size.primary_offset_x + Math.round(size.primary_width / 2) - 60, size.primary_offset_y + Math.round(size.primary_height / 2) - 60);
  const at = (area, [x, y]) => [area.x + Math.round(area.width * x), area.y + Math.round(area.height * y)];
  const drags = [
    { to: at(other, [0.5, 0.5]), steps: 8, pauseS: '0.03' },
    { to: at(primary, [0.5, 0.5]), steps: 60, pauseS: '0.002' },
    { to: at(primary, [0.2, 0.3]), steps: 60, pauseS: '0.002' },
  ];
  for (const { to, steps, pauseS } of drags) {
    const pet = await stillPetWindow(ctx.display);
    const grab = [Math.round(pet.width / 2), Math.round(pet.height / 2)];
    const from = [pet.x + grab[0], pet.y + grab[1]];
    await pressPet(ctx.display, ctx.overlay, from);
    const moves = [];
    for (let step = 1; step <= steps; step++) {
      const [x, y] = from.map((start, axis) => Math.round(start + ((to[axis] - start) * step) / steps));
      moves.push('mousemove', String(x), String(y), 'sleep', pauseS);
    }
    await xrun(ctx.display, 'xdotool', [...moves, 'mouseup', '1']);

    // The pet walks the primary only, clear of its bottom margin.
    const clamp = (value, low, high) => Math.min(high, Math.max(low, value));
    const wanted = {
      x: clamp(to[0] - grab[0], primary.x, primary.x + primary.width - pet.width),
      y: clamp(to[1] - grab[1], primary.y, primary.y + primary.height - pet.height - 8 * scale),
    };
    const own = await stillPetWindow(ctx.display);
    assert.ok(
      Math.abs(own.x - wanted.x) <= 4 && Math.abs(own.y - wanted.y) <= 4,
      `dragged from ${from} to ${to}: the pet window ${JSON.stringify(own)} is not at ${JSON.stringify(wanted)}`,
    );
    await waitFor(
      async () => {
        const saved = (await invoke(ctx.overlay, 'get_pet_state')).value;
        return Math.abs(saved.position_x * scale - own.x) <= scale && Math.abs(saved.position_y * scale - own.y) <= scale;
      },
      { what: `the place of the pet window ${JSON.stringify(own)} saved` },
    ).catch(async () => assert.fail(`the saved place ${JSON.stringify((await invoke(ctx.overlay, 'get_pet_state')).value)} is not the pet window ${JSON.stringify(own)}`));
  }
}

describe('two monitors at twice the scale with the primary on the right', () => {
  const ctx = useMonitors(leftAndRight('right'), onDesktop({ QT_SCALE_FACTOR: '2' }));

  it('shows the pet on the primary where the page puts it and takes a real click on it', async () => {
    assert.deepEqual(
      Object.values(await screenSize(ctx.overlay)),
      [2240, 720, 0, 960, 0, 1280, 720],
    );
    await petOnPrimary(ctx, { desktop: WHOLE, primary: RIGHT });
  });

  it('follows the primary on the right resized', () => rightPrimaryResized(ctx, 2));
});

describe('two monitors at the toolkit\'s own scale with the primary on the right', () => {
  const ctx = useMonitors(leftAndRight('right'), onDesktop());

  it('follows the primary on the right resized', () => rightPrimaryResized(ctx, 1));
});

// The overlay, wider than the primary on the left, stands on the right monitor for the toolkit: the
// pet is on another monitor than the overlay's window.
describe('the primary monitor on the left resized at twice the scale, and set back', () => {
  const ctx = useMonitors(leftAndRight('left'), onDesktop({ QT_SCALE_FACTOR: '2' }));

  async function primaryResized(width, height) {
    await closePicker(ctx);
    await ctx.screen.set({ output: 'DUMMY0', width, height, primary: true });
    await waitFor(async () => (await screenSize(ctx.overlay)).primary_width === width / 2, { what: `the primary ${width} wide` });
  }

  it('shows the pet on the primary and takes a real click on it', () => petOnPrimary(ctx, { desktop: WHOLE, primary: LEFT }));

  it('keeps the overlay over the desktop and the pet on the primary, clickable, once it is resized', async () => {
    await primaryResized(1280, 720);
    await petOnPrimary(ctx, { desktop: WHOLE, primary: { x: 0, y: 0, width: 1280, height: 720 } });
  });

  it('does so again once it is set back', async () => {
    await primaryResized(1920, 1080);
    await petOnPrimary(ctx, { desktop: WHOLE, primary: LEFT });
  });
});

// Factors given by order ("2;1", "1;2") go to the toolkit's screens, the primary first: the same
// layouts. With the primary on the left, the overlay stands for the toolkit on the monitor right
// of the pet.
for (const factors of ['DUMMY0=2;DUMMY1=1', 'DUMMY0=1;DUMMY1=2']) {
  for (const [side, primary] of [['left', LEFT], ['right', RIGHT]]) {
    describe(`a scale per monitor, ${factors}, with the primary on the ${side}`, () => {
      const ctx = useMonitors(leftAndRight(side), onDesktop({ QT_SCREEN_SCALE_FACTORS: factors }));

      it('covers the desktop and shows the pet on the primary where the page puts it, clickable', async () => {
        await petOnPrimary(ctx, { desktop: WHOLE, primary });
      });
    });
  }
}

// The other monitor 360 px lower than the primary, on either side: at a scale factor the toolkit
// counts a pointer's screen coordinates from the corner of the monitor under it, which moves both
// ways where the pointer crosses over.
const BIG = { width: 2560, height: 1440 };
const SMALL = { width: 1920, height: 1080 };
for (const [side, scale] of [['right', 2], ['left', 2], ['right', 1]]) {
  const primary = { ...BIG, x: side === 'right' ? SMALL.width : 0, y: 0 };
  const other = { ...SMALL, x: side === 'right' ? 0 : BIG.width, y: 360 };
  describe(`a pet dragged across monitors at ${scale}x, the primary on the ${side}, the other lower`, () => {
    // Set from left to right: the X server gives no monitor a place beyond its screen so far.
    const monitors = [
      { output: 'DUMMY0', ...primary, primary: true },
      { output: 'DUMMY1', ...other },
    ].sort((a, b) => a.x - b.x);
    const ctx = useMonitors(monitors, onDesktop(scale === 1 ? {} : { QT_SCALE_FACTOR: String(scale) }));

    it('keeps the pet where the pointer holds it on the primary and saves that place', () => dragAcrossMonitors(ctx, { primary, other, scale }));
  });
}

describe('two monitors side by side at twice the scale', () => {
  const ctx = useMonitors(
    [
      { output: 'DUMMY0', width: 1920, height: 1080, primary: true },
      { output: 'DUMMY1', width: 1280, height: 1024, x: 1920 },
    ],
    withCompositor({ QT_SCALE_FACTOR: '2' }),
  );

  it('covers both monitors from the desktop corner, in units of the primary scale', async () => {
    const size = await screenSize(ctx.overlay);
    assert.deepEqual(
      [size.width, size.height, size.primary_offset_x, size.primary_offset_y, size.primary_width, size.primary_height],
      [1600, 540, 0, 0, 960, 540],
    );
    assert.match(ctx.program.stdout, /geometry: 1600x540 origin=\(0,0\)/);
    const [overlay] = await windows(ctx.display, 'Talmo');
    assert.deepEqual({ ...overlay, id: undefined }, { id: undefined, x: 0, y: 0, width: 3200, height: 1080 });
  });

  it('shows the pet window where the page puts the pet', async () => {
    await asleepAt(ctx.overlay, 300, 250);
    const pet = await agreedPet(ctx, 2);
    assert.deepEqual([pet.x, pet.y], [600, 500]);
  });
});

describe('monitors that change while the program runs', () => {
  const ctx = useMonitors([{ output: 'DUMMY0', width: 1920, height: 1080, primary: true }], withCompositor());

  async function onScreen(width, height) {
    await waitFor(async () => (await screenSize(ctx.overlay)).width === width, { what: `a desktop ${width} wide` });
    const [overlay] = await windows(ctx.display, 'Talmo');
    assert.deepEqual([overlay.x, overlay.y, overlay.width, overlay.height], [0, 0, width, height]);
    const pet = await agreedPet(ctx);
    assert.ok(inside(pet, { x: 0, y: 0, width, height }), `pet ${JSON.stringify(pet)} on ${width}x${height}`);
    await waitFor(
      async () => {
        const saved = (await invoke(ctx.overlay, 'get_pet_state')).value;
        return saved.position_x === pet.x && saved.position_y === pet.y;
      },
      { what: `the place ${pet.x}, ${pet.y} saved` },
    );
    return pet;
  }

  it('brings the pet back onto a screen that shrinks', async () => {
    await asleepAt(ctx.overlay, 1700, 900);
    await agreedPet(ctx);
    await ctx.screen.set({ output: 'DUMMY0', width: 1280, height: 720, primary: true });
    await onScreen(1280, 720);
  });

  it('brings the pet and the settings window back from a primary monitor unplugged', async () => {
    await ctx.screen.set({ output: 'DUMMY1', width: 1280, height: 1024, x: 1280, primary: true });
    await waitFor(async () => (await screenSize(ctx.overlay)).primary_offset_x === 1280, { what: 'the new primary monitor' });
    const pet = await agreedPet(ctx);
    assert.ok(pet.x >= 1280, `the pet on the new primary: ${JSON.stringify(pet)}`);
    const [, settings] = await windows(ctx.display, 'Talmo');
    await xrun(ctx.display, 'xdotool', ['windowmove', '--sync', settings.id, '1500', '200']);

    await ctx.screen.off('DUMMY1');
    await onScreen(1280, 720);
    await waitFor(async () => inside((await windows(ctx.display, 'Talmo'))[1], { x: 0, y: 0, width: 1280, height: 720 }), {
      what: 'the settings window back on the screen',
    });
  });
});
