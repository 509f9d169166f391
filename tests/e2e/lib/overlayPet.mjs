// The pet on the real overlay as the screen shows it: where its parts stand, and a real click on it.
// The overlay window covers the screen from its top-left corner; its web view covers the window or
// only the pet's part of it, and the pet's element names the view's origin (data-view-x/-y). While
// the shell draws the pet, its own window is where the pet stands: the page learns the place only
// when it needs it, and the view moves with that window.
import { setTimeout as sleep } from 'node:timers/promises';
import puppeteer from 'puppeteer-core';
import { windowsNamed } from './monitors.mjs';
import { displayOf, waitFor, xrun } from './program.mjs';

/** How many device pixels (what X and xdotool count) one CSS pixel of `page` covers. */
export const deviceRatio = (page) => page.evaluate(() => window.devicePixelRatio);

/** The shell's pet window on the screen in device pixels, or null while it is hidden or the page draws the pet. */
export async function nativePetWindow(display) {
  const ids = (await xrun(display, 'xdotool', ['search', '--onlyvisible', '--name', '^Talmo pet$']).catch(() => '')).split('\n').filter(Boolean);
  if (ids.length === 0) return null;
  const shell = await xrun(display, 'xdotool', ['getwindowgeometry', '--shell', ids[0]]);
  const geometry = Object.fromEntries(shell.trim().split('\n').map((line) => line.split('=')));
  return { x: Number(geometry.X), y: Number(geometry.Y) };
}

/** The screen rectangle of the first element under `selector` in the overlay, in CSS pixels, or null. */
export async function overlayRect(overlay, selector) {
  // One read of the element and the view's origin: the view moves with a walking pet.
  const read = await overlay.evaluate((sel) => {
    const element = document.querySelector(sel);
    if (!element) return null;
    const pet = document.querySelector('[data-testid="pet"]');
    const origin = { x: Number(pet?.dataset.viewX ?? 0), y: Number(pet?.dataset.viewY ?? 0) };
    const onScreen = (each) => {
      const { left, top, width, height } = each.getBoundingClientRect();
      return { x: left + origin.x, y: top + origin.y, width, height };
    };
    // A sleeping pet stands where the page last put it: its place is read from the page alone.
    const walks = pet && pet.dataset.phase !== 'sleeping' && pet.dataset.phase !== 'offscreen';
    const body = walks ? pet.querySelector('.pet__body[data-native]:not(.pet__body--hidden)') : null;
    return { rect: onScreen(element), body: body ? onScreen(body) : null };
  }, selector);
  if (!read) return null;
  const layer = read.body && (await nativePetWindow(displayOf(overlay)));
  if (!layer) return read.rect;
  const ratio = await deviceRatio(overlay);
  return { ...read.rect, x: read.rect.x + layer.x / ratio - read.body.x, y: read.rect.y + layer.y / ratio - read.body.y };
}

/** The screen's size as the overlay sees it. */
export const screenSize = (overlay) => overlay.evaluate(() => ({ width: window.screen.width, height: window.screen.height }));

/** The pet's body once it stands wholly on the screen. */
export async function petBox(overlay) {
  const screen = await screenSize(overlay);
  return waitFor(
    async () => {
      const box = await overlayRect(overlay, '[data-testid="pet"] .pet__body');
      const onScreen = box && box.width > 0 && box.x >= 0 && box.y >= 0 && box.x + box.width <= screen.width && box.y + box.height <= screen.height;
      return onScreen ? box : null;
    },
    { what: 'the pet on screen' },
  );
}

/**
 * Brings the real pointer to `point` as a hand does: from beside it, in two relative motions a
 * moment apart (an absolute xdotool move warps the pointer, which raises no device motion and so
 * wakes no tracker). The shell reads the pointer at most every 33 ms after a motion and tells only
 * of a changed place: a jump off and back inside that time, or a warp away and one motion back, is
 * no move at all, and the page would keep its last idea of where the pointer is (which a DevTools
 * click may have set elsewhere).
 */
export async function moveAsHand(display, [x, y], offset = 20) {
  const xdotool = (...args) => xrun(display, 'xdotool', args);
  await xdotool('mousemove', String(x + 2 * offset), String(y + 2 * offset));
  await xdotool('mousemove_relative', '--', String(-offset), String(-offset));
  await sleep(100);
  await xdotool('mousemove_relative', '--', String(-offset), String(-offset));
}

/** How many presses reached the pet since the first call. */
export const petPresses = (overlay) =>
  overlay.evaluate(() => {
    if (window.__petPresses === undefined) {
      window.__petPresses = 0;
      document.addEventListener('mousedown', (event) => event.target.closest?.('.pet__body') && window.__petPresses++, true);
    }
    return window.__petPresses;
  });

/**
 * Moves the real pointer onto the pet and clicks it, again only while no press reaches the pet (the
 * last step is a real motion: the overlay learns of it and stops passing clicks through; a pet that
 * walked on meanwhile is missed); then waits until `done` (run in the overlay) holds.
 */
export async function clickPet(display, overlay, done, what) {
  const xdotool = (...args) => xrun(display, 'xdotool', args);
  const presses = () => petPresses(overlay);
  await waitFor(
    async () => {
      const before = await presses();
      const { x, y, width, height } = await petBox(overlay);
      const ratio = await deviceRatio(overlay);
      const centre = [Math.round((x + width / 2) * ratio), Math.round((y + height / 2) * ratio)];
      await moveAsHand(display, centre);
      await xdotool('click', '1');
      return waitFor(async () => (await presses()) > before, { what: 'the press on the pet', timeoutMs: 2000 }).catch(() => false);
    },
    { what: `a press on the pet for ${what}`, timeoutMs: 60000 },
  );
  await waitFor(() => overlay.evaluate(done), { what });
}

/**
 * Presses the mouse button on the pet at `centre` and holds it, pressed again until the press
 * reaches the pet: the overlay stops passing the pointer through once it has seen a real motion
 * over the pet.
 */
export async function pressPet(display, overlay, centre) {
  const xdotool = (...args) => xrun(display, 'xdotool', args);
  const presses = () => petPresses(overlay);
  await waitFor(
    async () => {
      const before = await presses();
      await moveAsHand(display, centre);
      await xdotool('mousedown', '1');
      if (await waitFor(async () => (await presses()) > before, { what: 'a press on the pet', timeoutMs: 2000 }).catch(() => false)) return true;
      await xdotool('mouseup', '1');
      return false;
    },
    { what: 'a press on the pet' },
  );
}

/** A signature of the screen's pixels inside `box`. */
export async function screenAt(display, { x, y, width, height }) {
  const crop = `${Math.round(width)}x${Math.round(height)}+${Math.round(x)}+${Math.round(y)}`;
  return (await xrun(display, 'import', ['-window', 'root', '-crop', crop, '+repage', '-format', '%#', 'info:'])).trim();
}

/**
 * Whether the screen inside `box` shows the bare desktop: the same pixels as the screen's top left
 * corner (where no window stands) at the same phase of the desktop's two-pixel pattern.
 */
export async function bareAt(display, box) {
  const [x, y] = [Math.round(box.x), Math.round(box.y)];
  return (await screenAt(display, { ...box, x, y })) === (await screenAt(display, { ...box, x: x % 2, y: y % 2 }));
}

/**
 * Clicks the first element under `selector` in the overlay at its centre with the real pointer,
 * again while `done` (run in the overlay) does not hold: the overlay passes clicks through until it
 * has seen the pointer over what it draws.
 */
export async function clickInOverlay(display, overlay, selector, done, what) {
  const ratio = await deviceRatio(overlay);
  await waitFor(
    async () => {
      const centre = await overlay.$eval(selector, (element) => {
        const pet = document.querySelector('[data-testid="pet"]');
        const { left, top, width, height } = element.getBoundingClientRect();
        return { x: left + Number(pet?.dataset.viewX ?? 0) + width / 2, y: top + Number(pet?.dataset.viewY ?? 0) + height / 2 };
      });
      await moveAsHand(display, [Math.round(centre.x * ratio), Math.round(centre.y * ratio)]);
      await xrun(display, 'xdotool', ['click', '1']);
      return waitFor(() => overlay.evaluate(done), { what, timeoutMs: 3000 }).catch(() => false);
    },
    { what: `a click for ${what}`, timeoutMs: 60000 },
  );
}

/** The pet's own window once it stands still, in X pixels. */
export async function stillPetWindow(display) {
  let last = null;
  return waitFor(
    async () => {
      const [own] = await windowsNamed(display, 'Talmo pet');
      const now = own ? JSON.stringify({ ...own, id: undefined }) : null;
      const settled = now !== null && now === last;
      last = now;
      return settled ? own : null;
    },
    { what: 'the pet window standing still', intervalMs: 300 },
  );
}

/**
 * Clicks the middle of the pet's own window `pet` (X pixels) with the real pointer, again only
 * while no press reaches the page: the overlay takes clicks once it has seen a real motion over the pet.
 */
export async function clickPetWindow(display, overlay, pet) {
  const middle = [pet.x + Math.round(pet.width / 2), pet.y + Math.round(pet.height / 2)];
  await waitFor(
    async () => {
      const before = await petPresses(overlay);
      await moveAsHand(display, middle);
      await xrun(display, 'xdotool', ['click', '1']);
      return waitFor(async () => (await petPresses(overlay)) > before, { what: 'the press on the pet', timeoutMs: 2000 }).catch(() => false);
    },
    { what: `a real click on the pet window ${JSON.stringify(pet)} reaching the page`, timeoutMs: 20000 },
  );
}

/** In the overlay page: where it shows the pet's body now, in screen pixels; null while it is not shown. */
function petPlaceInPage() {
  const body = document.querySelector('[data-testid="pet"] .pet__body');
  if (!body || getComputedStyle(body).visibility !== 'visible') return null;
  const pet = body.closest('[data-testid="pet"]');
  const { left, top } = body.getBoundingClientRect();
  return { x: Math.round(left + Number(pet.dataset.viewX ?? 0)), y: Math.round(top + Number(pet.dataset.viewY ?? 0)) };
}

/** Where the overlay page shows the pet's body now, in screen pixels; null while it is not shown. */
export const pagePetPlace = (overlay) => overlay.evaluate(petPlaceInPage);

/** In the overlay page, from its document's creation: notes every 5 ms where `place` says the pet is shown. */
function recordInPage(place) {
  window.__petPlaces = [];
  setInterval(() => {
    const at = place();
    if (at) window.__petPlaces.push(at);
  }, 5);
}

/**
 * Reloads the overlay page, which starts the overlay again, and gives where the page showed the pet
 * from its first frame on, for `forMs` after it first showed.
 */
export async function petPlacesAfterReload(overlay, forMs = 3000) {
  await overlay.evaluateOnNewDocument(`(${recordInPage})(${petPlaceInPage})`);
  await overlay.reload();
  await waitFor(() => overlay.evaluate(() => window.__petPlaces.length > 0), { what: 'the pet shown after the reload' });
  await sleep(forMs);
  return overlay.evaluate(() => window.__petPlaces);
}

/**
 * Watches where the pet is shown from the moment the program runs, for `forMs` after it first
 * shows: the shell's pet window, read every few milliseconds from the start, and the overlay page's
 * pet, read every 10 ms inside the page from as soon as DevTools reaches it. Pass `onSpawn` to
 * launch(); `places` resolves to both lists of {x, y} once the watch ends.
 */
export function watchPetPlaces(display, forMs = 3000) {
  const native = [];
  const page = [];
  const started = performance.now();
  let shownAt = null;
  // Never past a minute: a pet that never shows ends the watch empty.
  const watching = () => performance.now() - started < 60000 && (shownAt === null || performance.now() - shownAt < forMs);
  const seen = (list, place) => {
    if (!place) return;
    shownAt ??= performance.now();
    list.push(place);
  };
  const watchNative = async () => {
    while (watching()) seen(native, await nativePetWindow(display));
  };
  const watchPage = async (port) => {
    const overlay = await waitFor(
      async () => {
        try {
          const targets = await (await fetch(`http://127.0.0.1:${port}/json`)).json();
          return targets.some((target) => target.url.endsWith('/overlay.html'));
        } catch {
          return false;
        }
      },
      { what: 'the overlay page over DevTools', intervalMs: 10, timeoutMs: 60000 },
    ).then(async () => {
      const browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${port}`, defaultViewport: null });
      const pages = await browser.pages();
      return { browser, page: pages.find((each) => each.url().endsWith('/overlay.html')) };
    });
    try {
      while (watching()) {
        seen(page, await pagePetPlace(overlay.page).catch(() => null));
        await sleep(10);
      }
    } finally {
      await overlay.browser.disconnect();
    }
  };
  let done = null;
  return {
    onSpawn: (program) => {
      done = Promise.all([watchNative(), watchPage(program.port)]);
    },
    places: async () => {
      await done;
      return { native, page };
    },
  };
}

/** The overlay's own window: the full-screen one of the program's windows. */
async function overlayWindow(display) {
  for (const id of (await xrun(display, 'xdotool', ['search', '--onlyvisible', '--name', '^Talmo$'])).split('\n').filter(Boolean)) {
    const shell = await xrun(display, 'xdotool', ['getwindowgeometry', '--shell', id]);
    if (/^WIDTH=1920$/m.test(shell) && /^HEIGHT=1080$/m.test(shell)) return id;
  }
  return null;
}

/**
 * Whether the overlay window stands above the shell's pet window, as the X server stacks them
 * (frames included, under a window manager): its bubbles and dialogs are seen over the pet.
 */
export async function overlayAbovePet(display) {
  const pet = Number((await xrun(display, 'xdotool', ['search', '--onlyvisible', '--name', '^Talmo pet$'])).split('\n')[0]);
  const overlay = Number(await overlayWindow(display));
  // One read of the whole tree, which lists the root's children from the top of the stack down,
  // each followed by the windows inside it, indented deeper.
  const tops = [];
  for (const [, indent, id] of (await xrun(display, 'xwininfo', ['-root', '-tree'])).matchAll(/^( +)(0x[0-9a-f]+) /gm)) {
    if (indent.length === 5) tops.push([]);
    tops.at(-1)?.push(Number(id));
  }
  const holding = (id) => tops.findIndex((windows) => windows.includes(id));
  return holding(overlay) < holding(pet);
}
