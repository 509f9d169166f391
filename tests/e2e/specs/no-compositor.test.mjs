// Without a compositor the overlay shows only what it draws: a window below it and the bare desktop
// stay on the screen pixel for pixel, and the pet, its word pop-up and its quiz are drawn and answer
// real clicks. A shown pixel the page leaves transparent is pure black: none shows beside a walking
// pet, right after a switch to ghost mode and back, or in the corners or along the edges of its
// boxes, also while a window manager is slow to copy the overlay's shape onto its frame. With no
// window manager the picture window is mapped before the program, so the overlay stands above it;
// openbox keeps the overlay above. Screenshots are kept as artefacts.
import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { describe, it } from 'node:test';
import { promisify } from 'node:util';
import { desktopAwayFromPet as desktopAway, differingPixels as differing, showDesktopPicture, waitForPetOverDesktop } from '../lib/desktopPicture.mjs';
import { clickPet, moveAsHand, overlayRect, petBox, pressPet, screenSize } from '../lib/overlayPet.mjs';
import { invoke, launch, useProgram, waitFor, xrun } from '../lib/program.mjs';
import { saveSettings } from '../lib/savedSettings.mjs';

const run = promisify(execFile);

const artifacts = resolve(import.meta.dirname, '../artifacts');
const WORDS = [
  { word: 'lantern', meaning: 'đèn lồng' },
  { word: 'harbour', meaning: 'bến cảng' },
];
// Top right, away from the pet, which walks the lower half of the screen.
const PICTURE = { x: 1560, y: 80, width: 240, height: 160 };
const DESKTOP = '3a7d44';
// Patches of desktop clear of the picture window and of the settings window in the middle.
const PATCHES = [
  { x: 40, y: 40, width: 300, height: 150 },
  { x: 40, y: 880, width: 300, height: 150 },
  { x: 1580, y: 880, width: 300, height: 150 },
  { x: 40, y: 460, width: 300, height: 150 },
];
const emit = (page, event, payload) => page.evaluate((name, value) => window.__TALMO_SHELL__.emit(name, value), event, payload);

for (const windowManager of [false, true]) {
  describe(`overlay without a compositor ${windowManager ? 'under openbox' : 'with no window manager'}`, () => {
    const folder = mkdtempSync(join(tmpdir(), 'talmo-no-compositor-'));
    let picture;
    let below;
    let openbox = null;
    const context = useProgram(
      {},
      {
        // A user's earlier run left two words to review, typed answers and the always-out pet.
        beforeLaunch: async (ctx) => {
          const env = { ...process.env, DISPLAY: ctx.display.display };
          if (windowManager) {
            openbox = spawn('openbox', [], { env, stdio: 'ignore' });
            await waitFor(async () => (await xrun(ctx.display.display, 'xprop', ['-root', '_NET_SUPPORTING_WM_CHECK']).catch(() => '')).includes('window id'), {
              what: 'openbox',
            });
          }
          const earlier = await launch(ctx.display.display, ctx.user);
          try {
            const settings = await earlier.page('settings');
            for (const card of WORDS) {
              const added = await invoke(settings, 'add_vocab', { deckId: 6, ...card });
              assert.equal(added.ok, true, JSON.stringify(added));
            }
            await saveSettings(earlier, { typingEnabled: true, petMode: 'mode1', hasOnboarded: true });
          } finally {
            await earlier.stop();
          }
          below = await showDesktopPicture(ctx.display.display, folder, DESKTOP, PICTURE);
          picture = below.file;
          ctx.afterStop = () => {
            below.stop();
            openbox?.kill('SIGTERM');
            rmSync(folder, { recursive: true, force: true });
          };
        },
      },
    );
    const display = () => context.display.display;
    const xdotool = (...args) => xrun(display(), 'xdotool', args);
    const shoot = (name) => {
      mkdirSync(artifacts, { recursive: true });
      return xrun(display(), 'import', ['-window', 'root', join(artifacts, windowManager ? name.replace(/\.png$/, '-openbox.png') : name)]);
    };
    /** Pixels of the picture window, where it stands now, that differ from its picture. */
    const pictureDiffers = async () => differing(display(), folder, await below.where(), picture);
    const desktopAwayFromPet = (overlay) => desktopAway(display(), folder, overlay, PATCHES, DESKTOP);
    /**
     * How many pixels of the screen inside `box` (cut to the screen) are pure black, leaving out the
     * screen rectangle `except`.
     */
    const blackPixels = async (box, except = null) => {
      const [x, y] = [Math.max(0, Math.round(box.x)), Math.max(0, Math.round(box.y))];
      const [width, height] = [Math.min(1920, Math.round(box.x + box.width)) - x, Math.min(1080, Math.round(box.y + box.height)) - y];
      const shot = join(folder, 'black.png');
      await xrun(display(), 'import', ['-window', 'root', '-crop', `${width}x${height}+${x}+${y}`, '+repage', shot]);
      const left = except && [Math.round(except.x - x), Math.round(except.y - y), Math.round(except.x + except.width - x), Math.round(except.y + except.height - y)];
      const blank = left ? ['-fill', 'white', '-draw', `rectangle ${left.join(',')}`] : [];
      // Every other colour made white: the black share of the mean is what stayed black.
      const { stdout } = await run('convert', [shot, '-alpha', 'off', ...blank, '-fill', 'white', '+opaque', '#000000', '-format', '%[fx:round((1-mean)*w*h)]', 'info:']);
      return Number(stdout.trim());
    };
    /** The pet, its hunger dot and the board it carries, with room for the steps taken before a screenshot. */
    const aroundPet = async (overlay) => {
      const [pet, board] = [await petBox(overlay), await overlayRect(overlay, '[data-testid="word-board"]')];
      const [left, top] = [Math.min(pet.x, board?.x ?? pet.x), Math.min(pet.y, board?.y ?? pet.y)];
      const [right, bottom] = [Math.max(pet.x + pet.width, board ? board.x + board.width : 0), Math.max(pet.y + pet.height, board ? board.y + board.height : 0)];
      return { x: left - 24, y: top - 24, width: right - left + 48, height: bottom - top + 48 };
    };
    /**
     * How many pixels are pure black in the 4 px on either side of each edge of `box`, from one
     * picture of the screen: where the overlay's shape and what the page drew part, black shows.
     */
    const blackAlongEdges = async (box) => {
      const [x, y] = [Math.round(box.x) - 4, Math.round(box.y) - 4];
      const [width, height] = [Math.round(box.width) + 8, Math.round(box.height) + 8];
      const shot = join(folder, 'edges.png');
      await xrun(display(), 'import', ['-window', 'root', '-crop', `${width}x${height}+${x}+${y}`, '+repage', shot]);
      let black = 0;
      for (const strip of [`${width}x8+0+0`, `${width}x8+0+${height - 8}`, `8x${height}+0+0`, `8x${height}+${width - 8}+0`]) {
        const { stdout } = await run('convert', [shot, '-crop', strip, '+repage', '-alpha', 'off', '-fill', 'white', '+opaque', '#000000', '-format', '%[fx:round((1-mean)*w*h)]', 'info:']);
        black += Number(stdout.trim());
      }
      return black;
    };
    /** Fails, keeping a picture of the screen, when the edges of the settled `selector` show black. */
    const assertEdgesNotBlack = async (overlay, selector, name) => {
      const box = await settledRect(overlay, selector, `${name} settled`);
      const black = await blackAlongEdges(box);
      if (black > 0) await shoot(`no-compositor-${name.replace(/\W+/g, '-')}-edges.png`);
      assert.equal(black, 0, `pure-black pixels along the edges of ${name} at ${JSON.stringify(box)}`);
    };
    /**
     * The colours found in the four 10 px corners of the drawn box `box` (inside its padding, so only
     * its background or, where it is cut, the desktop may show there), as 'rrggbb'.
     */
    const cornerColours = async (box) => {
      const [x, y, right, bottom] = [Math.ceil(box.x), Math.ceil(box.y), Math.floor(box.x + box.width), Math.floor(box.y + box.height)];
      const colours = new Set();
      for (const [cx, cy] of [[x, y], [right - 10, y], [x, bottom - 10], [right - 10, bottom - 10]]) {
        const text = await xrun(display(), 'import', ['-window', 'root', '-crop', `10x10+${cx}+${cy}`, '+repage', '-depth', '8', 'txt:-']);
        for (const [, colour] of text.matchAll(/#([0-9A-F]{6})/gi)) colours.add(colour.toLowerCase());
      }
      return [...colours];
    };
    /** The settings window could stand behind the pet, with black of its own. */
    const closeSettingsWindow = async () => {
      for (const id of (await xdotool('search', '--onlyvisible', '--name', '^Talmo$')).split('\n').filter(Boolean)) {
        const geometry = await xdotool('getwindowgeometry', '--shell', id);
        if (!(geometry.includes('WIDTH=1920') && geometry.includes('HEIGHT=1080'))) await xrun(display(), 'python3', [join(import.meta.dirname, '../lib/close-window.py'), id]);
      }
    };
    /** The screen rectangle of `selector` once two reads in a row agree: an opening spring has settled. */
    const settledRect = (overlay, selector, what) => {
      let last = null;
      return waitFor(
        async () => {
          const now = await overlayRect(overlay, selector);
          const settled = now && JSON.stringify(now) === JSON.stringify(last);
          last = now;
          return settled ? now : null;
        },
        { what, intervalMs: 300 },
      );
    };
    /** The mean brightness (0 black to 1 white) of the screen inside `box`. */
    const brightness = async ({ x, y, width, height }) =>
      Number(await xrun(display(), 'import', ['-window', 'root', '-crop', `${Math.round(width)}x${Math.round(height)}+${Math.round(x)}+${Math.round(y)}`, '+repage', '-format', '%[fx:mean]', 'info:']));
    /**
     * A real click in the middle of the overlay element `selector`, the pointer moved there first so
     * the overlay takes it, clicked again until `done` (run in the overlay) holds.
     */
    const clickOn = (overlay, selector, done, what) =>
      waitFor(
        async () => {
          const { x, y, width, height } = await overlayRect(overlay, selector);
          const centre = [Math.round(x + width / 2), Math.round(y + height / 2)];
          await moveAsHand(display(), centre, 10);
          await sleep(300);
          await xdotool('click', '1');
          return waitFor(() => overlay.evaluate(done), { what, timeoutMs: 2000 }).catch(() => false);
        },
        { what: `a click for ${what}` },
      );

    it('leaves the window below and the desktop on the screen around the pet it draws', async () => {
      const overlay = await context.program.page('overlay');
      await waitFor(() => overlay.$('[data-testid="pet"] .pet__body canvas'), { what: 'the page drawing the pet' });
      // The overlay's page has reported what it draws once the pet stands on the screen.
      await waitFor(async () => (await pictureDiffers()) === 0, { what: 'the picture window shown pixel for pixel' });
      assert.ok(await desktopAwayFromPet(overlay), 'the bare desktop away from the pet');
      await waitForPetOverDesktop(display(), overlay);
      await shoot('no-compositor-pet.png');
    });

    it('shows no pure-black pixel beside a walking pet, its hunger dot and its board', async () => {
      const overlay = await context.program.page('overlay');
      await waitFor(() => overlay.$('[data-testid="word-board"]'), { what: 'the pet carrying a word' });
      await closeSettingsWindow();
      let [walking, last] = [0, await aroundPet(overlay)];
      for (let sample = 0; sample < 200 && walking < 12; sample++) {
        const box = await aroundPet(overlay);
        const black = await blackPixels(box);
        if (black > 0) await shoot('no-compositor-walk-black.png');
        assert.equal(black, 0, `pure-black pixels around the pet at ${JSON.stringify(box)}`);
        if (box.x !== last.x || box.y !== last.y) walking++;
        last = box;
      }
      assert.ok(walking >= 12, `the pet walked while sampled (${walking} moves seen)`);
    });

    if (windowManager) {
      it('shows no pure-black pixel beside a walking pet or its opening pop-up while the window manager is slow to follow', async () => {
        const overlay = await context.program.page('overlay');
        await waitFor(() => overlay.$('[data-testid="word-board"]'), { what: 'the pet carrying a word' });
        await closeSettingsWindow();
        // A window manager busy elsewhere copies the overlay's changed shape onto its frame late:
        // here not at all while it is stopped.
        const stalled = async (what, box, except) => {
          openbox.kill('SIGSTOP');
          try {
            for (let frame = 0; frame < 10; frame++) {
              const [area, card] = [await box(), await except()];
              const black = await blackPixels(area, card);
              if (black > 0) await shoot(`no-compositor-stalled-${what.replace(/\W+/g, '-')}-black.png`);
              assert.equal(black, 0, `${black} pure-black pixels around the ${what} in frame ${frame} at ${JSON.stringify(area)}`);
            }
          } finally {
            openbox.kill('SIGCONT');
          }
        };
        await stalled('walking pet', () => aroundPet(overlay), async () => null);
        await clickPet(display(), overlay, () => document.querySelector('[data-testid="word-popup"] input') !== null, 'the word pop-up');
        // Inside its card the pop-up draws black of its own: the caret and the blanks of the word.
        const inside = async () => {
          const card = await overlayRect(overlay, '[data-testid="word-popup"]');
          return card && { x: card.x + 12, y: card.y + 12, width: card.width - 24, height: card.height - 24 };
        };
        await stalled('opening pop-up', async () => ({ x: 0, y: 0, width: 1920, height: 1080 }), inside);
        await clickOn(overlay, '[data-testid="word-popup"] .quiz__close', () => document.querySelector('[data-testid="word-popup"]') === null, 'the pop-up closed');
      });
    }

    it('shows no pure-black pixel on the screen in the frames right after a switch to ghost mode and back', async () => {
      const overlay = await context.program.page('overlay');
      await waitFor(() => overlay.$('[data-testid="word-board"]'), { what: 'the pet carrying a word' });
      await closeSettingsWindow();
      const screen = { x: 0, y: 0, width: 1920, height: 1080 };
      // The pet hides at once and comes back in from an edge; back in mode 1 it walks out again.
      for (const mode of ['mode3', 'mode1']) {
        await emit(overlay, 'app://mode-changed', { mode });
        for (let frame = 0; frame < 8; frame++) {
          const black = await blackPixels(screen);
          if (black > 0) await shoot(`no-compositor-${mode}-black.png`);
          assert.equal(black, 0, `${black} pure-black pixels on the screen in frame ${frame} after the switch to ${mode}`);
        }
      }
    });

    it('opens the word pop-up inside the screen beside its right edge, its corners never black', async () => {
      const overlay = await context.program.page('overlay');
      await waitFor(() => overlay.$('[data-testid="word-board"]'), { what: 'the pet carrying a word' });
      await clickPet(display(), overlay, () => document.querySelector('[data-testid="word-popup"] input') !== null, 'the word pop-up');
      // The pet stands still while its pop-up is open: dragged to the right edge, it stays there.
      const pet = await petBox(overlay);
      const centre = [Math.round(pet.x + pet.width / 2), Math.round(pet.y + pet.height / 2)];
      await pressPet(display(), overlay, centre);
      for (let step = 1; step <= 12; step++) await xdotool('mousemove', String(centre[0] + 160 * step), String(centre[1]));
      await xdotool('mouseup', '1');
      const screen = await screenSize(overlay);
      const popup = await waitFor(
        async () => {
          const [now, box] = [await settledRect(overlay, '[data-testid="word-popup"]', 'the pop-up settled'), await petBox(overlay)];
          // Centred on a pet this near the edge, the pop-up would run past it.
          return box.x + box.width / 2 + now.width / 2 > screen.width ? now : null;
        },
        { what: 'the pet at the right edge with its pop-up' },
      );
      assert.ok(popup.x >= 0 && popup.y >= 0, JSON.stringify(popup));
      assert.ok(popup.x + popup.width <= screen.width, `the pop-up's right edge ${popup.x + popup.width} past the screen's ${screen.width}`);
      assert.ok(popup.y + popup.height <= screen.height, `the pop-up's bottom ${popup.y + popup.height} past the screen's ${screen.height}`);
      await shoot('no-compositor-popup-edge.png');
      assert.deepEqual(
        (await cornerColours(popup)).filter((colour) => colour !== 'ffffff' && colour !== DESKTOP.toLowerCase()),
        [],
        "the pop-up's corners show its white card or the desktop",
      );
      await assertEdgesNotBlack(overlay, '[data-testid="word-popup"]', 'the pop-up at the right edge');
      // Back where it was, or the next pop-up could open over the picture window.
      const there = await petBox(overlay);
      const from = [Math.round(there.x + there.width / 2), Math.round(there.y + there.height / 2)];
      await pressPet(display(), overlay, from);
      for (let step = 1; step <= 12; step++) await xdotool('mousemove', String(Math.round(from[0] + ((centre[0] - from[0]) * step) / 12)), String(centre[1]));
      await xdotool('mouseup', '1');
      await clickOn(overlay, '[data-testid="word-popup"] .quiz__close', () => document.querySelector('[data-testid="word-popup"]') === null, 'the pop-up closed');
    });

    it('opens the word pop-up on a click on the pet and takes a click and the typed answer in it', async () => {
      const overlay = await context.program.page('overlay');
      const meaning = await waitFor(() => overlay.evaluate(() => document.querySelector('[data-testid="word-board"] .pet-board__main')?.textContent ?? null), {
        what: 'the pet carrying a word',
      });
      const word = WORDS.find((each) => each.meaning === meaning).word;
      await clickPet(display(), overlay, () => document.querySelector('[data-testid="word-popup"] input') !== null, 'the word pop-up');
      // Drawn, not a black hole: a light card.
      const popup = await waitFor(() => overlayRect(overlay, '[data-testid="word-popup"]'), { what: 'the pop-up on the screen' });
      await waitFor(async () => (await brightness(popup)) > 0.6, { what: 'the pop-up drawn on the screen' });
      await assertEdgesNotBlack(overlay, '[data-testid="word-popup"]', 'the pop-up');
      await overlay.evaluate(() => document.activeElement instanceof HTMLElement && document.activeElement.blur());
      await clickOn(overlay, '[data-testid="word-popup"] input', () => document.activeElement?.matches('[data-testid="word-popup"] input') === true, 'the field focused');
      await xdotool('type', '--delay', '40', word);
      await xdotool('key', 'Return');
      await waitFor(() => overlay.evaluate(() => document.querySelector('[data-testid="word-popup"] [data-status="clean"]') !== null), {
        what: 'the typed answer graded',
      });
      assert.equal(await pictureDiffers(), 0, 'the picture window stays shown');
      await shoot('no-compositor-popup.png');
      await clickOn(overlay, '[data-testid="word-popup"] .quiz__close', () => document.querySelector('[data-testid="word-popup"]') === null, 'the pop-up closed');
    });

    it('draws the quiz with the desktop around it and closes it on a click', async () => {
      const overlay = await context.program.page('overlay');
      await emit(overlay, 'pet://feed-now', {});
      await waitFor(() => overlay.evaluate(() => document.querySelector('.quiz--modal .typing-card__meaning') !== null), { what: 'the quiz' });
      // Put away a badge the answer earned, which may be celebrated over the quiz.
      if (await overlay.$('.celebration__continue')) {
        await clickOn(overlay, '.celebration__continue', () => document.querySelector('.celebration__continue') === null, 'the celebration put away');
      }
      const quiz = await overlayRect(overlay, '.quiz--modal');
      await waitFor(async () => (await brightness({ x: quiz.x + quiz.width / 4, y: quiz.y + quiz.height / 4, width: quiz.width / 2, height: quiz.height / 2 })) > 0.6, {
        what: 'the quiz drawn on the screen',
      });
      assert.ok(await desktopAwayFromPet(overlay), 'the bare desktop beside the quiz');
      const settled = await settledRect(overlay, '.quiz--modal', 'the quiz settled');
      assert.deepEqual(
        (await cornerColours(settled)).filter((colour) => colour !== 'ffffff' && colour !== DESKTOP.toLowerCase()),
        [],
        "the quiz's corners show its white card or the desktop",
      );
      await assertEdgesNotBlack(overlay, '.quiz--modal', 'the quiz');
      assert.equal(await pictureDiffers(), 0, 'the picture window stays shown');
      await shoot('no-compositor-quiz.png');
      await clickOn(overlay, '.quiz--modal .quiz__close', () => document.querySelector('.quiz--modal') === null, 'the quiz closed');
    });

    it("shows no black pixel along the hungry pet's bubble", async () => {
      const overlay = await context.program.page('overlay');
      await emit(overlay, 'pet://hunger-update', { hunger_level: 30 });
      try {
        await waitFor(() => overlay.$('[data-testid="pet"] .speech-bubble'), { what: 'the hungry bubble' });
        await assertEdgesNotBlack(overlay, '[data-testid="pet"] .speech-bubble', 'the hungry bubble');
      } finally {
        await emit(overlay, 'pet://hunger-update', { hunger_level: 80 });
      }
      await waitFor(async () => (await overlay.$('[data-testid="pet"] .speech-bubble')) === null, { what: 'the bubble gone' });
    });

    it('answers other commands within a second while a page draws a one-pixel checkerboard over the whole screen', async () => {
      const overlay = await context.program.page('overlay');
      const settings = await context.program.page('settings');
      // A page that says it draws the whole screen, and does so in single pixels: a million
      // rectangles a frame if the shape followed it pixel for pixel.
      await overlay.evaluate(() => {
        const board = document.createElement('canvas');
        board.id = 'checkerboard';
        board.width = screen.width;
        board.height = screen.height;
        Object.assign(board.style, { position: 'fixed', left: '0', top: '0', width: `${screen.width}px`, height: `${screen.height}px`, zIndex: 99999, pointerEvents: 'none' });
        const paint = board.getContext('2d');
        const pixels = paint.createImageData(board.width, board.height);
        for (let y = 0; y < board.height; y++) {
          for (let x = (y % 2); x < board.width; x += 2) pixels.data.set([20, 20, 20, 255], (y * board.width + x) * 4);
        }
        paint.putImageData(pixels, 0, 0);
        document.body.append(board);
        const shell = window.__TALMO_SHELL__;
        const claim = () => {
          shell.invoke('set_overlay_view', { x: 0, y: 0, width: screen.width, height: screen.height }).catch(() => {});
          shell.invoke('set_overlay_shape', { rects: [0, 0, screen.width, screen.height] }).catch(() => {});
        };
        claim();
        window.__claims = setInterval(claim, 200);
      });
      const waits = [];
      try {
        for (let ask = 0; ask < 6; ask++) {
          waits.push(
            await settings.evaluate(async (limitMs) => {
              const asked = performance.now();
              const late = new Promise((settle) => setTimeout(settle, limitMs, 'late'));
              const reply = await Promise.race([window.__TALMO_SHELL__.invoke('list_decks', {}), late]);
              return reply === 'late' ? `over ${limitMs}` : Math.round(performance.now() - asked);
            }, 3000),
          );
          await sleep(300);
        }
      } finally {
        await overlay.evaluate(() => {
          clearInterval(window.__claims);
          document.getElementById('checkerboard').remove();
        });
        await overlay.reload();
      }
      assert.ok(waits.every((ms) => typeof ms === 'number' && ms < 1000), `list_decks answered within a second: ${waits} ms`);
    });
  });
}
