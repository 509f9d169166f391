// A disk that fills while the program runs: every write that fails for it is told as a full disk
// in the interface language where the learner acted, and what it would have changed is not shown
// as changed; a quiz that could not write its session never claims there is nothing to study, a
// start over the log files the run left tells the full disk as a start without them does, and
// nothing acknowledged before is lost.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { catalogueText } from '../lib/catalogue.mjs';
import { clickInOverlay, clickPet, deviceRatio, moveAsHand, petBox, petPresses } from '../lib/overlayPet.mjs';
import { freePort, invoke, launch, makeUser, programEnv, runToNotice, startDisplay, startTray, waitFor, xrun } from '../lib/program.mjs';
import { setTimeout as sleep } from 'node:timers/promises';
import { clickText, closeSettingsWindow, openMyWords, openPage } from '../lib/settingsWindow.mjs';
import { earlierRun } from '../lib/earlierRun.mjs';
import { keepDiskFull, mountSmall, unmount } from '../lib/smallDisk.mjs';

const myWords = async (settings) =>
  (await invoke(settings, 'list_deck_vocab', { deckId: 6, search: '', offset: 0, limit: 100 })).value.cards.map((card) => card.word);

const DISK_FULL = catalogueText('diskFull');

/** Waits for the settings window's notice of a full disk after `what`, then closes it. */
async function toldInSettings(settings, what) {
  const notice = await settings.waitForSelector('.toast-card__message', { timeout: 10000 }).catch(() => null);
  assert.ok(notice, `no notice after ${what}`);
  assert.equal(await notice.evaluate((line) => line.textContent), DISK_FULL, what);
  await settings.$eval('.toast-card__close', (button) => button.click());
  await settings.waitForSelector('.toast-card', { hidden: true });
}

/**
 * Clicks, in the row of the settings window's word table that shows `word`, the first element
 * under `selector` (whose text is `text`, when given).
 */
const clickInWordRow = (settings, word, selector, text) =>
  waitFor(
    () =>
      settings.evaluate(
        (wanted, sel, label) => {
          const row = [...document.querySelectorAll('.word-table tr')].find((each) => each.querySelector('.word-row__word')?.textContent === wanted);
          const target = [...(row?.querySelectorAll(sel) ?? [])].find((each) => label === null || each.textContent === label);
          target?.click();
          return Boolean(target);
        },
        word,
        selector,
        text ?? null,
      ),
    { what: `${selector} beside ${word}` },
  );

/** Drags the pet 150 px with the real pointer, pressed again where it stands now until a press reaches it: it may be walking. */
async function dragPet(display, overlay) {
  const xdotool = (...args) => xrun(display, 'xdotool', args);
  await waitFor(
    async () => {
      const box = await petBox(overlay);
      const ratio = await deviceRatio(overlay);
      const centre = [Math.round((box.x + box.width / 2) * ratio), Math.round((box.y + box.height / 2) * ratio)];
      const before = await petPresses(overlay);
      await moveAsHand(display, centre);
      await xdotool('mousedown', '1');
      const held = await waitFor(async () => (await petPresses(overlay)) > before, { what: 'a press on the pet', timeoutMs: 1500 }).catch(() => false);
      const dx = centre[0] < 960 ? 15 : -15;
      if (held) for (let step = 1; step <= 10; step++) await xdotool('mousemove', String(centre[0] + dx * step), String(centre[1]));
      await xdotool('mouseup', '1');
      return held;
    },
    { what: 'a drag of the pet', timeoutMs: 60000 },
  );
}

async function typeInto(settings, selector, value) {
  const field = await settings.waitForSelector(selector);
  await field.evaluate((input) => input.select?.());
  await field.type(value);
}

describe('a disk that fills while the program runs', () => {
  let display;
  before(async () => (display = await startDisplay()));
  after(() => display.stop());

  it('is told as full in the interface and at the next start, and loses nothing acknowledged', async (t) => {
    const user = makeUser();
    const folder = join(user.dataHome, 'app.talmo.desktop');
    const database = join(folder, 'talmo.db');
    mkdirSync(folder, { recursive: true });
    let mounted = false;
    let program;
    let full = null;
    let stopTray = null;
    try {
      mounted = mountSmall(folder, '64m');
      if (!mounted) return t.skip('this machine does not allow mounting a file system');
      await startTray({ display, set afterStop(stop) { stopTray = stop; } });
      // The first run makes the database and leaves the always-out pet, which a click always
      // answers; the second starts with a log that grows from nothing.
      await earlierRun(display.display, user, { words: [], settings: { petMode: 'mode1' } });
      program = await launch(display.display, user);
      const settings = await program.page('settings');
      const kept = await invoke(settings, 'add_vocab', { deckId: 6, word: 'harbour', meaning: 'bến cảng' });
      assert.equal(kept.ok, true, JSON.stringify(kept));
      const known = await invoke(settings, 'add_vocab', { deckId: 6, word: 'anchor', meaning: 'mỏ neo' });
      assert.equal((await invoke(settings, 'mark_card_mastered', { cardId: known.value.id })).ok, true);

      full = keepDiskFull(folder);
      const refused = await invoke(settings, 'add_vocab', { deckId: 6, word: 'lighthouse', meaning: 'hải đăng' });
      assert.equal(refused.error?.code, 'DiskFull', JSON.stringify(refused));

      // Adding a word by hand says why it failed, in the interface language.
      await openMyWords(settings);
      await clickText(settings, '.vocab-manager__actions button', 'Thêm từ');
      await typeInto(settings, '.add-word-form input[aria-label="Từ"]', 'lighthouse');
      await typeInto(settings, '.add-word-form input[aria-label="Nghĩa"]', 'hải đăng');
      await settings.keyboard.press('Enter');
      const told = await settings.waitForSelector('.add-word-form .vocab-message--error');
      assert.equal(await told.evaluate((line) => line.textContent), catalogueText('diskFull'));
      await clickText(settings, '.add-word-form button', catalogueText('vocabCancel'));

      // Importing a file of words says why it failed.
      const csv = join(user.root, 'words.csv');
      writeFileSync(csv, 'word,meaning\nlantern,đèn lồng\n');
      await (await settings.$('[data-testid="vocab-file-picker"]')).uploadFile(csv);
      const importTold = await settings.waitForSelector('.vocab-manager > .vocab-message--error');
      assert.equal(await importTold.evaluate((line) => line.textContent), DISK_FULL);

      // The wizard's choice of a level says why it failed and waits on that step for another try.
      const wizardStep = () => settings.evaluate(() => document.querySelector('.wizard')?.dataset.step ?? null);
      for (const [step, choice] of [['welcome', '.wizard__wide'], ['language', '.wizard-card'], ['goal', '.wizard-card'], ['level', '.wizard-card']]) {
        await waitFor(async () => (await wizardStep()) === step, { what: `the wizard's ${step} step` });
        await settings.$eval(`.wizard ${choice}`, (button) => button.click());
      }
      const wizardTold = await settings.waitForSelector('.wizard [role="alert"]');
      assert.equal(await wizardTold.evaluate((line) => line.textContent), DISK_FULL);
      assert.equal(await wizardStep(), 'level');

      // The quiz tab could not write its session: it says so, never that no cards are due.
      await openPage(settings, 'quiz');
      const alert = await settings.waitForSelector('.quiz-tab [role="alert"]');
      assert.match(await alert.evaluate((panel) => panel.textContent), new RegExp(catalogueText('diskFull').replace(/[.*+?^${}()|[\]\\]/g, '\\$&')));
      assert.equal(await settings.evaluate((text) => document.querySelector('.quiz-tab').textContent.includes(text), catalogueText('quizNoCards')), false);

      // Studying or deleting a word: the word stays as it was, and the refusal is told beside it or over the window.
      await openMyWords(settings);
      // Studying a word that was studied before asks first.
      const studied = await settings.evaluate(
        (wanted, again) => [...document.querySelectorAll('.word-table tr')].find((row) => row.textContent.includes(wanted))?.querySelector('.word-row__actions > .vocab-action')?.textContent === again,
        'harbour',
        catalogueText('vocabStudyAgain'),
      );
      await clickInWordRow(settings, 'harbour', '.word-row__actions > .vocab-action');
      if (studied) await clickInWordRow(settings, 'harbour', '.vocab-action--primary', catalogueText('vocabStudyAgainYes'));
      const studyLine = await settings.waitForSelector(`.word-table tr[data-card-id="${kept.value.id}"] .vocab-message--error`);
      assert.equal(await studyLine.evaluate((line) => line.textContent), DISK_FULL);
      await clickInWordRow(settings, 'harbour', `button[aria-label="${catalogueText('vocabDelete')}"]`);
      await clickInWordRow(settings, 'harbour', '.vocab-action--danger');
      await toldInSettings(settings, 'a delete');
      assert.ok(await settings.$(`.word-table tr[data-card-id="${kept.value.id}"]`), 'the word not deleted is still listed');

      // A deck stopped: told, and still studied.
      await openPage(settings, 'vocab');
      await settings.$eval('.vocab-manager__crumbs .link-button', (link) => link.click()).catch(() => undefined);
      const stopped = await waitFor(
        () =>
          settings.evaluate(() => {
            const row = [...document.querySelectorAll('.deck-row[data-deck-level]')].find((each) => each.querySelector('.deck-row__studying'));
            row?.querySelector('.deck-cta--studying, .deck-switch--on')?.click();
            return row?.dataset.deckLevel ?? null;
          }),
        { what: 'a studied deck' },
      );
      await toldInSettings(settings, 'a deck toggle');
      assert.ok(await settings.$(`.deck-row[data-deck-level="${stopped}"] .deck-row__studying`), 'the deck is still studied');

      // The daily cap of new words goes back to the stored one; a relearned word stays mastered.
      await settings.$$eval('.vocab-page__header [role="tab"]', (tabs) => tabs[1].click());
      const slider = await settings.waitForSelector('.my-vocab input[type="range"]');
      const storedCap = await slider.evaluate((input) => input.value);
      await slider.focus();
      await settings.keyboard.press(storedCap === '1' ? 'ArrowRight' : 'ArrowLeft');
      await toldInSettings(settings, 'a daily cap');
      await waitFor(async () => (await slider.evaluate((input) => input.value)) === storedCap, { what: 'the stored cap shown again' });
      await settings.$$eval('.vocab-page__header [role="tab"]', (tabs) => tabs[2].click());
      await clickText(settings, '.my-vocab__row button', catalogueText('myVocabRelearn'));
      await toldInSettings(settings, 'a relearn');
      assert.ok(await settings.$(`.my-vocab__row[data-card-id="${known.value.id}"]`), 'the word is still mastered');

      // Over the pet: a known mark keeps the word and says why, in the new-word picker the pet
      // offers or, once it carries a word that fell due (the words added above), its pop-up.
      const overlay = await program.page('overlay');
      await closeSettingsWindow(display.display, settings);
      // A pet that carries no word yet fetches a due one at the click; the next click opens it.
      const offered = () => document.querySelector('.new-words, .word-popup') !== null;
      await clickPet(display.display, overlay, () => document.querySelector('.new-words, .word-popup, [data-testid="word-board"]') !== null, 'a word carried or offered');
      if (!(await overlay.evaluate(offered))) await clickPet(display.display, overlay, offered, 'the new-word picker or the pop-up');
      const picker = (await overlay.$('.new-words')) !== null;
      const [knownButton, toldLine] = picker
        ? ['.new-words__known', '.new-words .vocab-message--error']
        : ['.word-popup > .btn--ghost', '.word-popup .quiz__error-line'];
      await clickInOverlay(display.display, overlay, knownButton, `document.querySelector('${toldLine}') !== null`, `the refused known mark in the ${picker ? 'picker' : 'pop-up'}`);
      assert.equal(await overlay.$eval(toldLine, (line) => line.textContent), DISK_FULL);
      t.diagnostic(`a known mark refused in the ${picker ? 'new-word picker' : "pet's pop-up"}`);
      await overlay.keyboard.press('Escape');
      await overlay.waitForSelector('.new-words, .word-popup', { hidden: true });

      // A dragged pet whose place could not be saved says so, even after a walk's notice was closed.
      const petSays = (text) => [...document.querySelectorAll('.speech-bubble__text')].some((line) => line.textContent === text);
      await overlay.evaluate((text) => {
        const told = [...document.querySelectorAll('.speech-bubble')].find((bubble) => bubble.querySelector('.speech-bubble__text')?.textContent === text);
        told?.querySelector('button')?.click();
      }, DISK_FULL);
      await waitFor(async () => !(await overlay.evaluate(petSays, DISK_FULL)), { what: "the walk's notice closed" });
      await dragPet(display.display, overlay);
      await waitFor(() => overlay.evaluate(petSays, DISK_FULL), { what: "the pet's unsaved place told", timeoutMs: 10000 });

      // Back in the settings window (after the pet: a pet sent to sleep between visits offers no words).
      assert.equal((await invoke(overlay, 'open_settings_window', { action: 'vocab' })).ok, true);
      await waitFor(() => settings.evaluate(() => document.visibilityState === 'visible'), { what: 'the settings window shown again' });

      // A pause: told, and the switch stays off.
      await openPage(settings, 'pet');
      const spaced = `[role="switch"][aria-label="${catalogueText('settingsSpacedMode')}"]`;
      const pause = `[role="switch"][aria-label="${catalogueText('settingsPause')}"]`;
      // The pause is offered to a pet that sleeps between visits.
      const pausable = (await settings.$(pause)) !== null;
      if (!pausable) await settings.$eval(spaced, (toggle) => toggle.click());
      await (await settings.waitForSelector(pause)).evaluate((toggle) => toggle.click());
      await toldInSettings(settings, 'a pause');
      assert.equal(await settings.$eval(pause, (toggle) => toggle.getAttribute('aria-checked')), 'false');

      // The tray's pause has no text of its own: the program tells it in a box of its own.
      await xrun(display.display, 'xdotool', ['mousemove', '12', '16', 'click', '1']);
      await sleep(500);
      await xrun(display.display, 'xdotool', ['key', 'Up', 'Up', 'Return']);
      const trayNotice = await waitFor(() => program.stdout.replace(/\x1b\[[0-9;]*m/g, '').match(/\[NOTICE\] (.*)/)?.[1], { what: "the tray pause's notice" });
      assert.match(trayNotice, /The disk that holds Talmo's data is full, so the pet could not be paused/);
      assert.equal(await settings.$eval(pause, (toggle) => toggle.getAttribute('aria-checked')), 'false');

      // Killed as a crash or a power cut would, it leaves its log and shared-memory files behind.
      program.child.kill('SIGKILL');
      await program.exited;
      program = null;
      assert.ok(existsSync(`${database}-wal`) && existsSync(`${database}-shm`));
      const result = await runToNotice(display.display, programEnv(display.display, user, await freePort()));
      assert.equal(result.code, 1, result.stderr);
      assert.ok(result.notice.includes(database), result.notice);
      assert.match(result.notice, /The disk that holds Talmo's data is full: .* Free some space/);
      assert.equal(existsSync(join(folder, 'talmo.db-room')), false);

      // With room again, the word acknowledged before the disk filled is there.
      await full.stop();
      full = null;
      rmSync(join(folder, 'filler'));
      program = await launch(display.display, user);
      const words = await waitFor(async () => myWords(await program.page('settings')), { what: 'the words' });
      assert.ok(words.includes('harbour'), JSON.stringify(words));
      assert.equal(words.includes('lighthouse'), false);
    } finally {
      await full?.stop();
      await program?.stop();
      await stopTray?.();
      if (mounted) unmount(folder);
      user.cleanup();
    }
  });
});
