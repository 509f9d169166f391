// The overlay pet answers real input the first time, under a compositor with a window manager and
// with none: on a fresh start the first word pop-up takes the keys typed at once, a click on the
// pet right after a drag, the pointer not moved, reaches the pet, not the window below, and the
// board of a pet peeking in from an edge is drawn whole. Screenshots are kept as artefacts.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { describe, it } from 'node:test';
import { earlierRun } from '../lib/earlierRun.mjs';
import { clickPet, moveAsHand, petBox, petPresses } from '../lib/overlayPet.mjs';
import { invoke, useProgram, waitFor, xrun } from '../lib/program.mjs';

const artifacts = resolve(import.meta.dirname, '../artifacts');
const WORDS = [
  { word: 'lantern', meaning: 'đèn lồng', phonBr: '/ˈlæntən/' },
  { word: 'harbour', meaning: 'bến cảng', phonBr: '/ˈhɑːbə/' },
];

const carried = (overlay) => overlay.evaluate(() => document.querySelector('[data-testid="word-board"] .pet-board__main')?.textContent ?? null);
const popupOpen = (overlay) => overlay.evaluate(() => document.querySelector('[data-testid="word-popup"]') !== null);
function countMouseDowns(page) {
  return page.evaluate(() => {
    window.__downs = 0;
    document.addEventListener('mousedown', () => window.__downs++, true);
  });
}
const mouseDowns = (page) => page.evaluate(() => window.__downs);
const emit = (page, event, payload) => page.evaluate((name, value) => window.__TALMO_SHELL__.emit(name, value), event, payload);
const phase = (overlay) => overlay.evaluate(() => document.querySelector('[data-testid="pet"]')?.dataset.phase);

for (const windowManager of [true, false]) {
  describe(`overlay input ${windowManager ? 'under openbox' : 'with no window manager'}`, () => {
    const context = useProgram(
      {},
      {
        // A user's earlier run left two words to review, typed answers and the always-out pet.
        beforeLaunch: async (ctx) => {
          const env = { ...process.env, DISPLAY: ctx.display.display };
          const helpers = [spawn('xcompmgr', ['-n'], { env, stdio: 'ignore' })];
          if (windowManager) helpers.push(spawn('openbox', [], { env, stdio: 'ignore' }));
          ctx.afterStop = () => helpers.forEach((helper) => helper.kill('SIGTERM'));
          await earlierRun(ctx.display.display, ctx.user, { words: WORDS, settings: { typingEnabled: true, petMode: 'mode1', hasOnboarded: true } });
        },
      },
    );
    const xdotool = (...args) => xrun(context.display.display, 'xdotool', args);
    const shoot = (name) => {
      mkdirSync(artifacts, { recursive: true });
      const file = `${name}${windowManager ? '' : '-no-wm'}.png`;
      return xrun(context.display.display, 'import', ['-window', 'root', join(artifacts, file)]);
    };

    it('takes the answer typed at once into the first pop-up after start', async () => {
      const overlay = await context.program.page('overlay');
      const settings = await context.program.page('settings');
      const first = await waitFor(
        async () => {
          const meaning = await carried(overlay);
          return WORDS.find((each) => each.meaning === meaning);
        },
        { what: 'the pet carrying a word' },
      );
      await clickPet(context.display.display, overlay, () => document.activeElement?.matches('[data-testid="word-popup"] input') === true, 'the answer field focused');
      // Users move the pointer off the pet before they type: the overlay then lets clicks through,
      // but not the keys.
      await xdotool('mousemove', '4', '4');
      await sleep(400);
      await xdotool('type', '--delay', '40', first.word);
      await waitFor(() => overlay.evaluate((word) => document.querySelector('[data-testid="word-popup"] input')?.value === word, first.word), {
        what: 'the typed answer in the field',
      });
      await shoot('pet-popup-typed');
      await xdotool('key', 'Return');
      await waitFor(() => overlay.evaluate(() => document.querySelector('[data-testid="word-popup"] [data-status="clean"]') !== null), {
        what: 'the typed answer graded',
      });
      // The result card names the word's phonetics beside a flag: every picture on it loads.
      const pictures = await waitFor(
        () =>
          overlay.evaluate(() => {
            const images = [...document.querySelectorAll('[data-testid="word-popup"] img')];
            return images.every((image) => image.complete) && images.map((image) => ({ src: image.getAttribute('src'), loaded: image.naturalWidth > 0 }));
          }),
        { what: 'the pictures of the result card' },
      );
      assert.ok(pictures.some(({ src }) => src.startsWith('/image/flags/')), JSON.stringify(pictures));
      assert.deepEqual(pictures.filter(({ loaded }) => !loaded), []);
      const due = await invoke(settings, 'get_due_cards');
      assert.equal(due.ok, true, JSON.stringify(due));
      assert.deepEqual(
        due.value.map((each) => each.word),
        WORDS.filter((each) => each !== first).map((each) => each.word),
      );
    });

    it('gives the click right after a drag, the pointer not moved, to the pet and nothing to the window below', async () => {
      const overlay = await context.program.page('overlay');
      const settings = await context.program.page('settings');
      await overlay.click('[data-testid="word-popup"] [data-testid="quiz-continue"]');
      await waitFor(async () => !(await popupOpen(overlay)) && (await carried(overlay)) !== null, { what: 'the pet carrying the next word' });
      // The settings window lies below where the pet is dropped, the overlay above it.
      await waitFor(() => settings.evaluate(() => document.visibilityState === 'visible'), { what: 'the settings window' });
      let below = null;
      for (const id of (await xdotool('search', '--onlyvisible', '--name', '^Talmo$')).split('\n').filter(Boolean)) {
        const geometry = Object.fromEntries((await xdotool('getwindowgeometry', '--shell', id)).trim().split('\n').map((line) => line.split('=')));
        if (geometry.WIDTH === '1920' && geometry.HEIGHT === '1080') await xdotool('windowraise', id);
        else below = { x: Number(geometry.X) + Number(geometry.WIDTH) / 2, y: Number(geometry.Y) + Number(geometry.HEIGHT) / 2 };
      }
      assert.ok(below, 'the settings window is on the screen');
      await countMouseDowns(settings);

      await waitFor(
        async () => {
          const before = await petPresses(overlay);
          const { x, y, width, height } = await petBox(overlay);
          const centre = [Math.round(x + width / 2), Math.round(y + height / 2)];
          await moveAsHand(context.display.display, centre);
          await xdotool('mousedown', '1');
          const pressed = await waitFor(async () => (await petPresses(overlay)) > before, { timeoutMs: 2000, what: 'the press' }).catch(() => false);
          if (!pressed) await xdotool('mouseup', '1');
          return pressed;
        },
        { what: 'a press on the pet', timeoutMs: 60000 },
      );
      for (let step = 1; step <= 10; step++) {
        const { X: x, Y: y } = await xdotool('getmouselocation', '--shell').then((out) => Object.fromEntries(out.trim().split('\n').map((line) => line.split('='))));
        await xdotool('mousemove', String(Math.round(Number(x) + (below.x - Number(x)) / (11 - step))), String(Math.round(Number(y) + (below.y - Number(y)) / (11 - step))));
        await sleep(50);
      }
      await xdotool('mouseup', '1');
      await sleep(300);
      // A press tried while the pet walked on may have landed below: only the last click counts.
      const [presses, downs] = [await petPresses(overlay), await mouseDowns(settings)];
      await xdotool('click', '1');
      await waitFor(() => popupOpen(overlay), { what: 'the pop-up opened by the click after the drag' }).catch(async (error) => {
        const mouse = await xdotool('getmouselocation');
        const state = await overlay.evaluate(() => {
          const pet = document.querySelector('[data-testid="pet"]');
          const body = pet.querySelector('.pet__body').getBoundingClientRect();
          return { view: [pet.dataset.viewX, pet.dataset.viewY, innerWidth, innerHeight], body: [body.left, body.top, body.width], phase: pet.dataset.phase, presses: window.__petPresses };
        });
        throw new Error(`${error.message}: ${mouse} ${JSON.stringify(state)} settings downs ${await mouseDowns(settings)}`);
      });
      assert.equal(await petPresses(overlay), presses + 1);
      assert.equal(await mouseDowns(settings), downs);
    });

    it('draws the board of the carried word whole while the pet peeks in from an edge', async () => {
      const overlay = await context.program.page('overlay');
      await overlay.click('[data-testid="word-popup"] .quiz__close');
      await waitFor(async () => !(await popupOpen(overlay)), { what: 'the pop-up to close' });
      // Sent home over an edge, then woken with its word due: it peeks in from an edge.
      await emit(overlay, 'app://mode-changed', { mode: 'mode3' });
      await invoke(overlay, 'set_pause', { paused: true });
      await waitFor(async () => (await phase(overlay)) === 'offscreen', { what: 'the pet gone over an edge', timeoutMs: 60000 });
      await invoke(overlay, 'set_pause', { paused: false });
      // The board lies inside the view, and the view's place in the overlay puts it on the screen,
      // once the view has grown to the board measured after its first frame.
      let last = null;
      await waitFor(
        async () => {
          last = await overlay.evaluate(() => {
            const board = document.querySelector('[data-testid="word-board"]');
            if (!document.querySelector('.pet__peek') || !board) return null;
            const { left, top, right, bottom } = board.getBoundingClientRect();
            const pet = document.querySelector('[data-testid="pet"]');
            const [x, y] = [Number(pet.dataset.viewX), Number(pet.dataset.viewY)];
            return {
              inView: left >= 0 && top >= 0 && right <= innerWidth && bottom <= innerHeight,
              onScreen: left + x >= 0 && top + y >= 0 && right + x <= screen.width && bottom + y <= screen.height,
              rect: { left, top, right, bottom, x, y, innerWidth, innerHeight },
            };
          });
          return last?.inView && last.onScreen;
        },
        { what: 'the peek with its board whole', intervalMs: 20, timeoutMs: 5000 },
      ).catch((error) => {
        throw new Error(`${error.message}: ${JSON.stringify(last)}`);
      });
      await shoot('pet-peek-board');
    });
  });
}
