// The settings window's dialogs and word table on the real program: the wizard and the tour at the
// default size and at the largest, the tour beside what it points at, the keyboard in every dialog
// and menu, requests from the pet acted on once, wrong files, duplicates and a deleted word added
// again.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { before, describe, it } from 'node:test';
import { catalogueText } from '../lib/catalogue.mjs';
import { invoke, useProgram, waitFor } from '../lib/program.mjs';
import { clickText, openMyWords, openPage, resizeSettings } from '../lib/settingsWindow.mjs';

const pause = (ms) => new Promise((done) => setTimeout(done, ms));
// What the tour's explanation must leave in sight at a step whose element fills the window: the
// Starter deck with its status chip, and the "Learned" number with its label.
const TOUR_KEEPS = {
  0: '[data-deck-level="starter"], [data-deck-level="chinese_starter"]',
  4: '.stats-hero',
};

describe('settings window dialogs', () => {
  const context = useProgram();
  let settings;

  const focusIn = (selector) => settings.evaluate((sel) => Boolean(document.querySelector(sel)?.contains(document.activeElement)), selector);
  const focused = () => settings.evaluate(() => document.activeElement?.textContent?.trim() ?? '');
  const rowWords = () => settings.$$eval('.word-row__word', (cells) => cells.map((cell) => cell.firstChild?.textContent ?? ''));
  const myDeckTotal = async () => (await invoke(settings, 'list_deck_vocab', { deckId: 6, search: '', offset: 0, limit: 500 })).value.total;

  /** Tab pressed more times than the dialog has controls never takes the focus out of it. */
  async function tabsStayIn(selector) {
    for (let i = 0; i < 8; i++) {
      await settings.keyboard.press('Tab');
      assert.ok(await focusIn(selector), `Tab ${i + 1} left ${selector}`);
    }
    await settings.keyboard.down('Shift');
    await settings.keyboard.press('Tab');
    await settings.keyboard.up('Shift');
    assert.ok(await focusIn(selector), `Shift+Tab left ${selector}`);
  }

  async function typeInto(selector, value) {
    const field = await settings.waitForSelector(selector);
    await field.evaluate((input) => input.select?.());
    await field.type(value);
  }

  before(async () => {
    settings = await context.program.page('settings');
  });

  const isFocused = (handle) => handle.evaluate((element) => element === document.activeElement);

  /** Whether the focus is on the element `selector` finds (the element itself, not a text). */
  const focusOn = (selector) => settings.evaluate((sel) => document.activeElement !== null && document.activeElement === document.querySelector(sel), selector);

  /**
   * Each step of the running tour: inside the window, off what it must leave in sight, holding the
   * focus; ended with its last button or with Escape, the focus lands on the shown page's entry.
   */
  async function walkTour(size, end) {
    for (let step = 0; step < 5; step++) {
      await settings.waitForSelector(`.tour[data-tour-step="${step}"]`, { timeout: 10000 });
      await pause(400);
      const seen = await settings.$eval(
        '.tour__popover',
        (popover, keepSelector) => {
          const boxes = [popover, popover.querySelector('.tour__mascot')].filter(Boolean).map((e) => e.getBoundingClientRect());
          const keep = keepSelector ? document.querySelector(keepSelector)?.getBoundingClientRect() : null;
          const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
          return {
            top: Math.min(...boxes.map((b) => b.top)),
            left: Math.min(...boxes.map((b) => b.left)),
            bottom: Math.max(...boxes.map((b) => b.bottom)),
            right: Math.max(...boxes.map((b) => b.right)),
            width: innerWidth,
            height: innerHeight,
            keep: keepSelector ? (keep ? { top: keep.top, bottom: keep.bottom, covered: boxes.some((box) => overlaps(box, keep)) } : 'missing') : null,
          };
        },
        TOUR_KEEPS[step] ?? null,
      );
      const where = `${size}, step ${step}: ${JSON.stringify(seen)}`;
      assert.ok(seen.top >= 0 && seen.left >= 0 && seen.bottom <= seen.height && seen.right <= seen.width, where);
      if (seen.keep) {
        assert.notEqual(seen.keep, 'missing', where);
        assert.ok(seen.keep.top >= 0 && seen.keep.bottom <= seen.height && !seen.keep.covered, where);
      }
      assert.ok(await focusIn('.tour__popover'), `${where}: focus in the tour`);
      if (step === 1) await tabsStayIn('.tour__popover');
      if (step < 4) await clickText(settings, '.tour__button--primary', 'Tiếp');
    }
    if (end === 'escape') await settings.keyboard.press('Escape');
    else await clickText(settings, '.tour__button--primary', catalogueText('tourDone'));
    await waitFor(async () => (await settings.$('.tour')) === null, { what: `the tour to end by ${end}` });
    assert.ok(
      await waitFor(() => focusOn('.sidebar [data-page="progress"][aria-current="page"]'), { what: `${size}: the focus on the page's entry after ${end}` }),
    );
  }

  /** Walks the wizard with the keyboard alone, from its welcome to its tour offer: each step has the focus. */
  async function keyThroughWizard() {
    for (const step of ['welcome', 'language', 'goal', 'level']) {
      await settings.waitForSelector(`.wizard[data-step="${step}"]`);
      await waitFor(() => focusIn('.wizard__card'), { what: `the focus in the wizard's ${step} step` });
      await settings.keyboard.press('Enter');
    }
    await settings.waitForSelector('.wizard[data-step="tour"]', { timeout: 30000 });
    await waitFor(() => focusIn('.wizard__card'), { what: "the focus in the wizard's tour offer" });
  }

  it('holds the focus in the wizard on a first start and keeps every step of the tour inside the window and off its target', async () => {
    await settings.waitForSelector('.wizard[data-step="welcome"]', { timeout: 30000 });
    assert.ok(await focusIn('.wizard__card'), 'focus in the wizard');
    await tabsStayIn('.wizard__card');
    await clickText(settings, '.wizard button', 'Bắt đầu thôi');
    assert.ok(await waitFor(() => focusIn('.wizard__card'), { what: 'the focus in the next step' }));
    await clickText(settings, '.wizard-card', 'Tiếng Anh');
    await clickText(settings, '.wizard-card', 'Tiếng Anh tổng quát');
    await clickText(settings, '.wizard-card', 'Mới bắt đầu');
    await settings.waitForSelector('.wizard[data-step="tour"]');
    await clickText(settings, '.wizard button', 'Xem ngay');
    await walkTour('900x620', 'done');
  });

  it('replays the wizard from the support page at 1280x900, gives the focus back to the replay button, and keeps the tour off its targets', async () => {
    const display = context.display.display;
    await resizeSettings(settings, display, { width: 1280, height: 900 });
    try {
      await openPage(settings, 'support');
      const replay = await settings.waitForSelector('::-p-xpath(//button[contains(., "Xem lại hướng dẫn")])');
      const replayAgain = async () => {
        await replay.focus();
        await replay.press('Enter');
        await keyThroughWizard();
      };
      await replayAgain();
      await tabsStayIn('.wizard__card');
      await clickText(settings, '.wizard__skip', 'Bỏ qua');
      await waitFor(async () => (await settings.$('.wizard')) === null, { what: 'the wizard to close' });
      assert.ok(await isFocused(replay), 'the focus back on the replay button');

      await replayAgain();
      await clickText(settings, '.wizard button', 'Xem ngay');
      await walkTour('1280x900', 'escape');
    } finally {
      await resizeSettings(settings, display, { width: 900, height: 620 });
    }
  });

  /** Opens a menu from its focused button with Enter; the focus goes in, and back to the button on Escape. */
  async function escapeGivesFocusBack(button, menuSelector) {
    await button.focus();
    await button.press('Enter');
    await waitFor(() => focusIn(menuSelector), { what: `the focus in ${menuSelector}` });
    await settings.keyboard.press('Escape');
    await waitFor(async () => (await settings.$(menuSelector)) === null, { what: `${menuSelector} to close` });
    assert.ok(await isFocused(button), `the focus back on the button of ${menuSelector}`);
  }

  /** Opens a menu with Enter and tabs through it: it closes once the focus is past its last item. */
  async function tabPastCloses(button, menuSelector) {
    await button.focus();
    await button.press('Enter');
    await waitFor(() => focusIn(menuSelector), { what: `the focus in ${menuSelector}` });
    const items = await settings.$$eval(`${menuSelector} button:not([disabled])`, (buttons) => buttons.length);
    for (let i = 0; i < items; i++) await settings.keyboard.press('Tab');
    await waitFor(async () => (await settings.$(menuSelector)) === null, { what: `${menuSelector} to close when Tab leaves it` });
    assert.ok(!(await isFocused(button)) && (await settings.evaluate(() => document.activeElement !== document.body)), 'the focus went on past the menu');
  }

  it('takes the focus into the account menu and the more-actions menu, gives it back to their button on Escape and closes them when Tab leaves', async () => {
    await openPage(settings, 'pet');
    await escapeGivesFocusBack(await settings.waitForSelector('.account-menu__button'), '.account-menu__card');
    await tabPastCloses(await settings.waitForSelector('.account-menu__button'), '.account-menu__card');
    await openMyWords(settings);
    await escapeGivesFocusBack(await settings.waitForSelector('.more-actions__button'), '.more-actions__menu');
    await tabPastCloses(await settings.waitForSelector('.more-actions__button'), '.more-actions__menu');
  });

  it('acts on a request to add a word once, across page visits and language switches', async () => {
    await openPage(settings, 'pet');
    await settings.evaluate(() => window.__TALMO_SHELL__.emit('settings://open-vocab', { action: 'add_word' }));
    await settings.waitForSelector('.add-word-dialog');
    await settings.keyboard.press('Escape');
    await waitFor(async () => (await settings.$('.add-word-dialog')) === null, { what: 'the dialog to close' });
    await openPage(settings, 'pet');
    await openPage(settings, 'vocab');
    await clickText(settings, '.vocab-segments button', 'Tiếng Trung');
    await clickText(settings, '.vocab-segments button', 'Tiếng Anh');
    await pause(800);
    assert.equal(await settings.$('.add-word-dialog'), null);
  });

  it('keeps the focus in the add dialog and the deck confirmation, closes them on Escape and gives it back', async () => {
    await openMyWords(settings);
    const add = await settings.waitForSelector('.vocab-manager__actions button');
    await add.focus();
    await add.press('Enter');
    await settings.waitForSelector('.add-word-dialog');
    assert.ok(await focusIn('.add-word-dialog'));
    await tabsStayIn('.add-word-dialog');
    await settings.keyboard.press('Escape');
    await waitFor(async () => (await settings.$('.add-word-dialog')) === null, { what: 'the add dialog to close' });
    assert.ok(await isFocused(add), 'the focus back on the add button');

    await openPage(settings, 'vocab');
    await settings.$eval('.vocab-manager__crumbs .link-button', (link) => link.click()).catch(() => undefined);
    await clickText(settings, '.vocab-segments button', 'Tiếng Trung');
    const study = await settings.waitForSelector('[data-deck-level="chinese_hsk1"] .deck-cta--study');
    await study.focus();
    await study.press('Enter');
    await settings.waitForSelector('.deck-confirm__card');
    assert.ok(await focusIn('.deck-confirm__card'));
    await tabsStayIn('.deck-confirm__card');
    await settings.keyboard.press('Escape');
    await waitFor(async () => (await settings.$('.deck-confirm__card')) === null, { what: 'the confirmation to close' });
    assert.ok(await settings.evaluate(() => document.activeElement?.classList.contains('deck-cta--study')));
    await clickText(settings, '.vocab-segments button', 'Tiếng Anh');
  });

  it('gives the focus to the word now in its place after "Biết rồi" in the new-word picker', async () => {
    await openPage(settings, 'vocab');
    await settings.$$eval('.vocab-page__header [role="tab"]', (tabs) => tabs[1].click());
    await clickText(settings, '.my-vocab__footer button', catalogueText('myVocabPickNew'));
    await settings.waitForSelector('.new-words .btn--primary:not([disabled])', { timeout: 10000 });
    for (const press of ['keyboard', 'mouse']) {
      const known = await settings.waitForSelector('.new-words__known');
      if (press === 'keyboard') {
        await known.focus();
        await known.press('Enter');
      } else {
        await known.click();
      }
      await waitFor(() => known.evaluate((button) => !button.isConnected), { what: `the ${press}-pressed word to leave` });
      assert.ok(
        await waitFor(() =>
          settings.evaluate(() => {
            const active = document.activeElement;
            return active instanceof HTMLButtonElement && active.isConnected && active.closest('.new-words') !== null;
          }),
        { what: `the focus on a control of the picker after a ${press} press` }),
      );
      assert.ok(await settings.evaluate(() => document.activeElement.classList.contains('new-words__known')), 'on the next word\'s button');
    }
    await settings.keyboard.press('Escape');
    await waitFor(async () => (await settings.$('.new-words')) === null, { what: 'the picker to close' });
  });

  it('counts only the open deck, refuses a picture named .csv, names a duplicate edit and brings a deleted word back', async () => {
    await invoke(settings, 'add_vocab', { deckId: 6, word: 'harbour', meaning: 'bến cảng' });
    await invoke(settings, 'add_vocab', { deckId: 6, word: 'lighthouse', meaning: 'hải đăng' });
    await openMyWords(settings);
    await waitFor(async () => (await rowWords()).length === 2, { what: 'the two words' });
    // Counted over the open deck alone: every card of every deck would be thousands.
    assert.equal(await settings.$eval('.word-table__footer', (footer) => footer.firstElementChild.textContent), '2 / 2 từ');
    assert.equal(await settings.$eval('.vocab-manager__count', (count) => count.textContent.trim()), '2 từ');

    const picture = join(context.user.root, 'photo.csv');
    writeFileSync(picture, Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0x0d, 0x49, 0x48, 0x44, 0x52, 0xff, 0xd8, 0x2c, 0x0a]));
    const before = await myDeckTotal();
    await (await settings.$('input[type="file"]')).uploadFile(picture);
    const message = await waitFor(() => settings.$eval('.vocab-message--error', (e) => e.textContent).catch(() => null), { what: 'the refusal' });
    assert.match(message, /không phải tệp CSV dạng văn bản: dòng 1/);
    assert.equal(await myDeckTotal(), before);

    // Another row's word: editing a row into its own word is no change at all.
    await settings.evaluate(() =>
      [...document.querySelectorAll('.word-row[data-card-id]')]
        .find((row) => row.querySelector('.word-row__word')?.textContent === 'lighthouse')
        .querySelector('.vocab-action[aria-label="Từ"]')
        .click(),
    );
    await typeInto('.word-edit input[aria-label="Từ"]', 'harbour');
    await settings.keyboard.press('Enter');
    await waitFor(async () => (await settings.evaluate(() => document.querySelector('.word-edit + .vocab-message--error, td .vocab-message--error')?.textContent)) === 'Từ này đã tồn tại.', {
      what: 'the duplicate message',
    });
    await settings.keyboard.press('Escape');
    await waitFor(async () => (await settings.$('.word-edit')) === null, { what: 'the edit to close on Escape' });

    await settings.$eval(`.word-row[data-card-id] .vocab-action[aria-label="${catalogueText('vocabDelete')}"]`, (button) => button.click());
    assert.match(await focused(), /Xoá nhé\?/);
    await settings.keyboard.press('Enter');
    await waitFor(async () => (await rowWords()).length === 1, { what: 'the delete' });
    // The row now in the deleted one's place holds the focus, on a button of its own.
    assert.ok(
      await waitFor(() =>
        settings.evaluate(() => {
          const row = document.querySelector('.word-row[data-card-id]');
          return document.activeElement instanceof HTMLButtonElement && row !== null && row.contains(document.activeElement);
        }),
      { what: 'the focus on the row left after the delete' }),
    );
    const left = await rowWords();
    const deleted = ['harbour', 'lighthouse'].find((word) => !left.includes(word));
    assert.ok(deleted, `left: ${left}`);
    await clickText(settings, '.vocab-manager__actions button', 'Thêm từ');
    await typeInto('.add-word-form input[aria-label="Từ"]', deleted);
    await typeInto('.add-word-form input[aria-label="Nghĩa"]', 'thêm lại');
    await settings.keyboard.press('Enter');
    await waitFor(async () => (await rowWords()).includes(deleted), { what: 'the word added again' });
    assert.equal(await myDeckTotal(), 2);
  });
});
