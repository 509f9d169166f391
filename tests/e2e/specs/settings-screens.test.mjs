// The settings window's screens on the real program: onboarding on a fresh profile, the pet
// dashboard reaching the overlay, words and decks, and a screenshot of every main page.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { clipCoverage } from '../lib/clips.mjs';
import { invoke, launch, makeUser, startDisplay, waitFor } from '../lib/program.mjs';
import { clickText, openPage, recordEvents } from '../lib/settingsWindow.mjs';

const artifacts = resolve(import.meta.dirname, '../artifacts');
const settingsOf = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('talmo-settings') ?? '{}').state ?? {});
const text = (page, selector) => page.evaluate((sel) => document.querySelector(sel)?.textContent ?? null, selector);

describe('settings window screens', () => {
  let display;
  let user;
  let program;
  let settings;
  let overlay;

  before(async () => {
    display = await startDisplay();
    user = makeUser();
    program = await launch(display.display, user);
    settings = await program.page('settings');
    overlay = await program.page('overlay');
    mkdirSync(artifacts, { recursive: true });
  });
  after(async () => {
    await program?.stop();
    user?.cleanup();
    display?.stop();
  });

  it('walks a new user through the wizard, its mascot drawn, to a first deck and the tour over five places', async () => {
    await settings.waitForSelector('.wizard[data-step="welcome"]', { timeout: 30000 });
    await waitFor(async () => (await clipCoverage(settings, '.wizard__mascot')) > 0.1, { what: 'the mascot drawn' });
    await settings.screenshot({ path: join(artifacts, 'settings-wizard-vi.png') });
    await clickText(settings, '.wizard button', 'Bắt đầu thôi');
    await clickText(settings, '.wizard-card', 'Tiếng Anh');
    await clickText(settings, '.wizard-card', 'Tiếng Anh tổng quát');
    await clickText(settings, '.wizard-card', 'Mới bắt đầu');
    await settings.waitForSelector('.wizard[data-step="tour"]');
    await clickText(settings, '.wizard button', 'Xem ngay');
    await waitFor(async () => (await settings.$('.wizard')) === null, { what: 'the wizard to close' });
    assert.equal((await settingsOf(settings)).hasOnboarded, true);
    for (let step = 0; step < 5; step++) {
      await settings.waitForSelector(`.tour[data-tour-step="${step}"]`, { timeout: 10000 });
      if (step === 0) await settings.screenshot({ path: join(artifacts, 'settings-tour-vi.png') });
      await clickText(settings, '.tour__button--primary', step === 4 ? 'Hiểu rồi!' : 'Tiếp');
    }
    await waitFor(async () => (await settings.$('.tour')) === null, { what: 'the tour to end' });
    const decks = (await invoke(settings, 'list_decks')).value;
    assert.ok(decks.some((deck) => deck.is_active && deck.level === 'starter'), 'the starter deck is on');
  });

  it('sends the size, the mode and the pause to the overlay', async () => {
    const events = await recordEvents(overlay, ['app://petsize-changed', 'app://mode-changed', 'app://pause-changed']);
    await openPage(settings, 'pet');
    await clickText(settings, '.size-choice', 'Lớn');
    await (await settings.waitForSelector('[role="switch"][aria-label="Chế độ tàng hình"]')).evaluate((toggle) => toggle.click());
    await waitFor(async () => (await events.heard('app://mode-changed')).length > 0, { what: 'mode in the overlay' });
    const pause = await settings.waitForSelector('[role="switch"][aria-label="Tạm dừng pet"]');
    await pause.evaluate((toggle) => toggle.click());
    await waitFor(async () => (await events.heard('app://pause-changed')).length > 0, { what: 'pause in the overlay' });
    await waitFor(async () => (await pause.evaluate((toggle) => toggle.getAttribute('aria-checked'))) === 'true', {
      what: 'the pause switch following the back end',
    });
    assert.deepEqual(await events.heard('app://petsize-changed'), [{ pet_size: 150 }]);
    assert.deepEqual(await events.heard('app://mode-changed'), [{ mode: 'mode3' }]);
    assert.equal((await events.heard('app://pause-changed'))[0].is_paused, true);
    await waitFor(async () => (await settingsOf(overlay)).petMode === 'mode3', { what: 'overlay store' });
  });

  async function openMyWords() {
    await openPage(settings, 'vocab');
    await settings.$eval('.vocab-manager__crumbs .link-button', (link) => link.click()).catch(() => undefined);
    const header = await settings.waitForSelector('[data-deck-group="mine"] .deck-section__header');
    if ((await header.evaluate((button) => button.getAttribute('aria-expanded'))) !== 'true') await header.evaluate((b) => b.click());
    const view = await settings.waitForSelector('[data-deck-group="mine"] .deck-row__view');
    await view.evaluate((button) => button.click());
    await settings.waitForSelector('.word-table');
  }
  const rowWords = () => settings.$$eval('.word-row__word', (cells) => cells.map((cell) => cell.textContent));
  async function typeInto(selector, value) {
    const field = await settings.waitForSelector(selector);
    await field.focus();
    await settings.keyboard.down('Control');
    await settings.keyboard.press('KeyA');
    await settings.keyboard.up('Control');
    await settings.keyboard.press('Backspace');
    await field.type(value);
  }

  it('adds, searches, edits and deletes a word of the user\'s own deck', async () => {
    await openMyWords();
    await clickText(settings, '.vocab-manager__actions button', 'Thêm từ');
    await typeInto('.add-word-form input[aria-label="Từ"]', 'phở bò — ổn định');
    await typeInto('.add-word-form input[aria-label="Nghĩa"]', 'beef noodle soup');
    await clickText(settings, '.add-word-form button', 'Lưu');
    await waitFor(async () => (await rowWords()).includes('phở bò — ổn định'), { what: 'the added word' });
    assert.ok((await invoke(settings, 'list_all_vocab')).value.some((card) => card.word === 'phở bò — ổn định' && card.deck_id === 6));

    await typeInto('.word-table input', 'NOODLE');
    await waitFor(async () => (await rowWords()).length === 1, { what: 'the search' });

    await settings.$eval('.word-row .vocab-action[aria-label="Từ"]', (button) => button.click());
    await typeInto('.word-edit input[aria-label="Nghĩa"]', 'beef noodle soup, hot');
    await clickText(settings, '.word-edit button', 'Lưu');
    await waitFor(async () => (await text(settings, '.word-row__meaning')) === 'beef noodle soup, hot', { what: 'the edit' });

    await settings.$eval('.word-row .vocab-action[aria-label="Xoá"]', (button) => button.click());
    await clickText(settings, '.word-row button', 'Xoá nhé?');
    await waitFor(async () => (await rowWords()).length === 0, { what: 'the delete' });
    assert.ok(!(await invoke(settings, 'list_all_vocab')).value.some((card) => card.word === 'phở bò — ổn định'));
  });

  it('imports a CSV and an XLSX file through the page', async () => {
    const csv = join(user.root, 'words.csv');
    writeFileSync(csv, 'word,meaning,example\nnoodle,mì,I like noodles\nrice,cơm,\n');
    const xlsx = join(user.root, 'words.xlsx');
    writeFileSync(xlsx, Buffer.from((await invoke(settings, 'build_vocab_template_xlsx')).value));
    await openMyWords();
    for (const [file, count] of [[csv, 2], [xlsx, 2]]) {
      const picker = await settings.$('input[type="file"]');
      await picker.uploadFile(file);
      await waitFor(async () => (await text(settings, '.vocab-message--success')) === `Đã nhập ${count} từ`, { what: `import of ${file}` });
    }
    await waitFor(async () => (await rowWords()).length === 4, { what: 'the imported rows' });
  });

  it('brings back an imported word the learner deleted and names the rows it left out and why', async () => {
    const lantern = await invoke(settings, 'add_vocab', { deckId: 6, word: 'lantern', meaning: 'đèn' });
    assert.equal((await invoke(settings, 'delete_vocab', { cardId: lantern.value.id })).ok, true);
    assert.equal((await invoke(settings, 'add_vocab', { deckId: 6, word: 'kite', meaning: 'cái diều' })).ok, true);
    const csv = join(user.root, 'again.csv');
    writeFileSync(csv, 'word,meaning\nlantern,đèn lồng\nkite,diều\nLantern,again\n');
    await openMyWords();
    await (await settings.$('input[type="file"]')).uploadFile(csv);
    await waitFor(
      async () => (await text(settings, '.vocab-message--success')) === 'Đã nhập 1 từ. Bỏ qua 2 từ: kite (đã có trong bộ từ), Lantern (lặp lại trong tệp)',
      { what: 'the import told' },
    );
    await waitFor(async () => (await rowWords()).includes('lantern'), { what: 'the deleted word back' });
    const back = (await invoke(settings, 'list_all_vocab')).value.find((card) => card.word === 'lantern');
    assert.equal(back.meaning, 'đèn lồng');
  });

  it('switches a Chinese deck on after confirming the language switch', async () => {
    await openPage(settings, 'vocab');
    await clickText(settings, '.vocab-segments button', 'Tiếng Trung');
    const study = await settings.waitForSelector('[data-deck-level="chinese_hsk1"] .deck-cta--study');
    await study.evaluate((button) => button.click());
    await settings.waitForSelector('.deck-confirm__card');
    await settings.screenshot({ path: join(artifacts, 'settings-deck-language-confirm-vi.png') });
    await clickText(settings, '.deck-confirm__confirm', 'Chuyển');
    await waitFor(async () => {
      const decks = (await invoke(settings, 'list_decks')).value;
      const active = decks.filter((deck) => deck.is_active).map((deck) => deck.level);
      return active.includes('chinese_hsk1') && !active.some((level) => !level.startsWith('chinese_'));
    }, { what: 'only Chinese decks on' });
  });

  it('keeps a Chinese word added from a Chinese deck\'s page in that deck, found by its pinyin', async () => {
    await openPage(settings, 'vocab');
    await clickText(settings, '.vocab-segments button', 'Tiếng Trung');
    await (await settings.waitForSelector('[data-deck-level="chinese_hsk1"] .deck-row__view')).evaluate((button) => button.click());
    await settings.waitForSelector('.word-table');
    const count = () => text(settings, '.vocab-manager__count');
    const before = await waitFor(count, { what: 'the count of HSK 1' });
    await clickText(settings, '.vocab-manager__actions button', 'Thêm từ');
    await typeInto('.add-word-form input[aria-label="Từ"]', '草莓');
    await typeInto('.add-word-form input[aria-label="Pinyin"]', 'cǎo méi');
    await typeInto('.add-word-form input[aria-label="Nghĩa"]', 'quả dâu tây');
    await clickText(settings, '.add-word-form button', 'Lưu');
    await waitFor(async () => (await settings.$('.add-word-form')) === null, { what: 'the dialog closed' });
    assert.equal(await waitFor(async () => ((await count()) !== before ? count() : null), { what: 'the count grown' }), `${Number.parseInt(before) + 1} từ`);
    // The row shows the word with the pinyin typed for it.
    for (const search of ['caomei', 'cao3 mei2']) {
      await typeInto('.word-table input', search);
      await waitFor(async () => JSON.stringify(await rowWords()) === JSON.stringify(['草莓cǎo méi']), { what: `草莓 found by "${search}"` });
    }
  });

  it('picks new words from the learning list and starts feeding with them', async () => {
    const events = await recordEvents(overlay, ['pet://feed-now']);
    await openPage(settings, 'vocab');
    await settings.$$eval('.vocab-page__header [role="tab"]', (tabs) => tabs[1].click());
    await clickText(settings, '.my-vocab__footer button', 'Chọn từ mới');
    const start = await settings.waitForSelector('.new-words .btn--primary:not([disabled])', { timeout: 10000 });
    const offered = await settings.$$eval('.new-words__word', (words) => words.map((word) => word.textContent));
    assert.ok(offered.length > 0 && offered.length <= 5, `offered ${offered}`);
    await settings.screenshot({ path: join(artifacts, 'settings-new-words-vi.png') });
    await start.evaluate((button) => button.click());
    await waitFor(async () => (await settings.$('.new-words')) === null, { what: 'the picker to close' });
    const [feed] = await waitFor(async () => {
      const heard = await events.heard('pet://feed-now');
      return heard.length > 0 ? heard : null;
    }, { what: 'feed-now in the overlay' });
    assert.equal(feed.cardIds.length, offered.length);
    await waitFor(async () => (await settings.$$('.my-vocab__row')).length >= offered.length, { what: 'the learning list' });
  });

  it('shows every main page in both languages', async () => {
    while (await settings.$('.modal-layer')) {
      await settings.keyboard.press('Escape');
      await new Promise((done) => setTimeout(done, 300));
    }
    for (const language of ['vi', 'en']) {
      await settings.evaluate((lang) => window.__TALMO_SHELL__.emit('app://language-changed', { language: lang }), language);
      await waitFor(async () => (await settings.evaluate(() => document.documentElement.lang)) === language, { what: language });
      for (const page of ['pet', 'vocab', 'quiz', 'progress', 'general', 'support']) {
        await openPage(settings, page);
        await new Promise((done) => setTimeout(done, 400));
        await settings.screenshot({ path: join(artifacts, `settings-${page}-${language}.png`) });
      }
    }
  });

  it('does not offer the wizard again after a restart', async () => {
    await program.stop();
    program = await launch(display.display, user);
    settings = await program.page('settings');
    await settings.waitForSelector('.sidebar');
    await new Promise((done) => setTimeout(done, 1500));
    assert.equal(await settings.$('.wizard'), null);
    assert.equal(await settings.$('.tour'), null);
  });
});
