// Without a compositor the overlay shows only what it draws: a window below it and the bare desktop
// stay on the screen pixel for pixel, and the pet, its word pop-up and its quiz are drawn and answer
// real clicks. No window manager either: the picture window is mapped before the program, so the
// overlay stands above it. Screenshots are kept as artefacts.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { describe, it } from 'node:test';
import { desktopAwayFromPet as desktopAway, differingPixels as differing, showDesktopPicture, waitForPetOverDesktop } from '../lib/desktopPicture.mjs';
import { clickPet, moveAsHand, overlayRect } from '../lib/overlayPet.mjs';
import { invoke, launch, useProgram, waitFor, xrun } from '../lib/program.mjs';
import { saveSettings } from '../lib/savedSettings.mjs';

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

describe('overlay without a compositor', () => {
  const folder = mkdtempSync(join(tmpdir(), 'talmo-no-compositor-'));
  let picture;
  const context = useProgram(
    {},
    {
      // A user's earlier run left two words to review, typed answers and the always-out pet.
      beforeLaunch: async (ctx) => {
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
        const below = await showDesktopPicture(ctx.display.display, folder, DESKTOP, PICTURE);
        picture = below.file;
        ctx.afterStop = () => {
          below.stop();
          rmSync(folder, { recursive: true, force: true });
        };
      },
    },
  );
  const display = () => context.display.display;
  const xdotool = (...args) => xrun(display(), 'xdotool', args);
  const shoot = (name) => {
    mkdirSync(artifacts, { recursive: true });
    return xrun(display(), 'import', ['-window', 'root', join(artifacts, name)]);
  };
  const differingPixels = (box, file) => differing(display(), folder, box, file);
  const desktopAwayFromPet = (overlay) => desktopAway(display(), folder, overlay, PATCHES, DESKTOP);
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
    await waitFor(async () => (await differingPixels(PICTURE, picture)) === 0, { what: 'the picture window shown pixel for pixel' });
    assert.ok(await desktopAwayFromPet(overlay), 'the bare desktop away from the pet');
    await waitForPetOverDesktop(display(), overlay);
    await shoot('no-compositor-pet.png');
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
    await overlay.evaluate(() => document.activeElement instanceof HTMLElement && document.activeElement.blur());
    await clickOn(overlay, '[data-testid="word-popup"] input', () => document.activeElement?.matches('[data-testid="word-popup"] input') === true, 'the field focused');
    await xdotool('type', '--delay', '40', word);
    await xdotool('key', 'Return');
    await waitFor(() => overlay.evaluate(() => document.querySelector('[data-testid="word-popup"] [data-status="clean"]') !== null), {
      what: 'the typed answer graded',
    });
    assert.equal(await differingPixels(PICTURE, picture), 0, 'the picture window stays shown');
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
    assert.equal(await differingPixels(PICTURE, picture), 0, 'the picture window stays shown');
    await shoot('no-compositor-quiz.png');
    await clickOn(overlay, '.quiz--modal .quiz__close', () => document.querySelector('.quiz--modal') === null, 'the quiz closed');
  });
});
