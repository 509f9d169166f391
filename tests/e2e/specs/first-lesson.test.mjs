// A new user's first lesson on the screens users have, each a fresh start under openbox with a
// compositor: the wizard's TOEIC step fits the settings window, every card and the way back seen
// without scrolling; then a real click on the pet, standing still hungry, opens the new-word picker
// centred on the primary monitor with every button of it on the screen, and a real click on its start button
// starts the quiz, which stands there too; a real click on the pet carrying a word then opens the
// word pop-up wholly on the primary, its answers and buttons there to be clicked.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { inside, leftAndRight, onDesktop, useMonitors } from '../lib/monitors.mjs';
import { clickInOverlay, clickPet, clickPetWindow, deviceRatio, stillPetWindow } from '../lib/overlayPet.mjs';
import { waitFor } from '../lib/program.mjs';
import { catalogueText } from '../lib/catalogue.mjs';
import { clickText } from '../lib/settingsWindow.mjs';

const one = (width, height) => [{ output: 'DUMMY0', width, height, primary: true }];
const SCREENS = [
  ['1024x600', one(1024, 600), {}, { x: 0, y: 0, width: 1024, height: 600 }],
  ['1366x768', one(1366, 768), {}, { x: 0, y: 0, width: 1366, height: 768 }],
  ['1536x864', one(1536, 864), {}, { x: 0, y: 0, width: 1536, height: 864 }],
  ['1920x1080 at 200 %', one(1920, 1080), { QT_SCALE_FACTOR: '2' }, { x: 0, y: 0, width: 1920, height: 1080 }],
  ['two monitors at 2x, the primary on the left', leftAndRight('left'), { QT_SCALE_FACTOR: '2' }, { x: 0, y: 0, width: 1920, height: 1080 }],
  ['two monitors at 2x, the primary on the right', leftAndRight('right'), { QT_SCALE_FACTOR: '2' }, { x: 1920, y: 0, width: 2560, height: 1440 }],
];

const emit = (page, event, payload) => page.evaluate((name, value) => window.__TALMO_SHELL__.emit(name, value), event, payload);
const HUNGRY = '[data-testid="pet"] .speech-bubble';
const OFFER = '[data-testid="pet"] .pet-board--clickable';
const PICKER = '.new-words';
const START = '.new-words__buttons .btn--primary';
const QUIZ = '.quiz--modal';
const BOARD = '[data-testid="word-board"]';
const POPUP = '[data-testid="word-popup"]';

/**
 * The box under `selector` and each button and field in it, in X pixels, once it stands still at its full
 * size (dialogs open with a spring that scales them). The overlay covers the desktop from its corner.
 */
async function drawnBox(overlay, selector) {
  const ratio = await deviceRatio(overlay);
  let last = null;
  const read = await waitFor(
    async () => {
      const now = await overlay.evaluate((sel) => {
        const box = document.querySelector(sel);
        if (!box) return null;
        const pet = document.querySelector('[data-testid="pet"]');
        const origin = { x: Number(pet?.dataset.viewX ?? 0), y: Number(pet?.dataset.viewY ?? 0) };
        const rect = (element) => {
          const { left, top, width, height } = element.getBoundingClientRect();
          return { x: left + origin.x, y: top + origin.y, width, height };
        };
        const whole = rect(box);
        if (Math.abs(whole.width - box.offsetWidth) > 1 || Math.abs(whole.height - box.offsetHeight) > 1) return null;
        // Each control with whether a click at its middle reaches it, nothing drawn over it there.
        const reached = (control) => {
          const { left, top, width, height } = control.getBoundingClientRect();
          const hit = document.elementFromPoint(left + width / 2, top + height / 2);
          return hit !== null && control.contains(hit);
        };
        const controls = [...box.querySelectorAll('button, input')].map((control) => ({ text: control.textContent || control.placeholder, reached: reached(control), ...rect(control) }));
        return { box: whole, controls };
      }, selector);
      const settled = now !== null && JSON.stringify(now) === JSON.stringify(last);
      last = now;
      return settled ? now : null;
    },
    { what: `${selector} drawn at its size`, intervalMs: 200 },
  );
  const device = ({ x, y, width, height, ...rest }) => ({ ...rest, x: x * ratio, y: y * ratio, width: width * ratio, height: height * ratio });
  return { box: device(read.box), controls: read.controls.map(device) };
}

/** Asserts the box centred on `primary` (or, taller than it, its top on it) with every button of it inside. */
function assertCentredWithButtons({ box, controls }, primary, what) {
  const centre = (start, size) => start + size / 2;
  assert.ok(Math.abs(centre(box.x, box.width) - centre(primary.x, primary.width)) <= 2, `${what} ${JSON.stringify(box)} centred across ${JSON.stringify(primary)}`);
  if (box.height < primary.height - 32) {
    assert.ok(Math.abs(centre(box.y, box.height) - centre(primary.y, primary.height)) <= 2, `${what} ${JSON.stringify(box)} centred down ${JSON.stringify(primary)}`);
  }
  assert.ok(controls.length > 0, `${what} has buttons`);
  for (const button of controls) assert.ok(inside(button, primary), `${what}'s button "${button.text}" ${JSON.stringify(button)} inside ${JSON.stringify(primary)} (box ${JSON.stringify(box)})`);
}

/** Asserts the box wholly on `primary`, every button and field in it on the primary and reached by a click. */
function assertOnPrimaryWithControls({ box, controls }, primary, what) {
  assert.ok(inside(box, primary), `${what} ${JSON.stringify(box)} inside ${JSON.stringify(primary)}`);
  assert.ok(controls.length > 0, `${what} has buttons`);
  for (const control of controls) assert.ok(inside(control, primary) && control.reached, `${what}'s control "${control.text}" ${JSON.stringify(control)} on ${JSON.stringify(primary)} and reached (box ${JSON.stringify(box)})`);
}

/** The controls of the wizard's step not wholly seen in the window, or not hit at their middle, as it opens. */
const unseenInWizard = (settings) =>
  settings.evaluate(() =>
    [...document.querySelectorAll('.wizard button')]
      .filter((control) => {
        const box = control.getBoundingClientRect();
        const card = control.closest('.wizard__card').getBoundingClientRect();
        const seen = box.top >= Math.max(0, card.top) && box.bottom <= Math.min(window.innerHeight, card.bottom) && box.left >= 0 && box.right <= window.innerWidth;
        const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
        return !seen || !hit || !control.contains(hit);
      })
      .map((control) => `${control.textContent} at ${JSON.stringify(control.getBoundingClientRect())} in ${window.innerWidth}x${window.innerHeight}`),
  );

for (const [name, monitors, env, primary] of SCREENS) {
  describe(`the first lesson on ${name}`, () => {
    const ctx = useMonitors(monitors, onDesktop(env));

    it("shows every card and the way back of the wizard's TOEIC step without scrolling", async () => {
      const { settings } = ctx;
      await settings.waitForSelector('.wizard[data-step="welcome"]', { timeout: 30000 });
      await clickText(settings, '.wizard button', catalogueText('onbWelcomeStart'));
      await clickText(settings, '.wizard-card', catalogueText('onbLangEnglish'));
      await clickText(settings, '.wizard-card', catalogueText('onbGoalToeic'));
      await settings.waitForSelector('.wizard[data-step="toeicBand"]');
      let last = null;
      const unseen = await waitFor(
        async () => {
          const now = JSON.stringify(await unseenInWizard(settings));
          const settled = now === last;
          last = now;
          return settled && JSON.parse(now);
        },
        { what: 'the step drawn', intervalMs: 200 },
      );
      assert.deepEqual(unseen, []);
    });

    it('opens the picker and the quiz from the pet, centred on the primary with every button on it', async () => {
      const { overlay } = ctx;
      // A hungry pet stands still, and fed without a word to eat it opens the picker.
      await waitFor(() => overlay.$(OFFER), { what: 'the pet out offering new words' });
      await emit(overlay, 'pet://hunger-update', { hunger_level: 30, trigger_quiz: false });
      await waitFor(() => overlay.$(HUNGRY), { what: 'the pet asking for food' });
      await clickPetWindow(ctx.display, overlay, await stillPetWindow(ctx.display));
      await waitFor(() => overlay.$eval(START, (button) => !button.disabled).catch(() => false), { what: 'the picker with words to start with' });
      assertCentredWithButtons(await drawnBox(overlay, PICKER), primary, 'the picker');

      await clickInOverlay(ctx.display, overlay, START, () => document.querySelector('.quiz--modal .mcq-card__option') !== null, 'the quiz asking its first word');
      assertCentredWithButtons(await drawnBox(overlay, QUIZ), primary, 'the quiz');
    });

    it('opens the word pop-up from the pet carrying a word wholly on the primary, its answers and buttons reached', async () => {
      const { overlay } = ctx;
      // Out of the quiz and fed, the pet fetches a word of the lesson as one comes due.
      await overlay.click(`${QUIZ} .quiz__close`);
      await emit(overlay, 'pet://hunger-update', { hunger_level: 80, trigger_quiz: false });
      await waitFor(
        async () => {
          await emit(overlay, 'pet://due-card-ready', { has_due: true, no_card_reason: null, next_due_at: null });
          return waitFor(() => overlay.$(BOARD), { what: 'the pet carrying a word', timeoutMs: 2000 }).catch(() => null);
        },
        { what: 'the pet carrying a word of the lesson' },
      );
      // A click on the pet while it still climbs down with the word does nothing: clicked again.
      await waitFor(
        async () => {
          await clickPet(ctx.display, overlay, () => true, 'a press on the pet');
          return waitFor(() => overlay.$(POPUP), { what: 'the word pop-up', timeoutMs: 2000 }).catch(() => null);
        },
        { what: 'a click on the pet opening the word pop-up' },
      );
      assertOnPrimaryWithControls(await drawnBox(overlay, POPUP), primary, 'the word pop-up');
    });

  });
}
