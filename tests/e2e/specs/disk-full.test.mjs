// A disk that fills while the program runs: every write that fails for it is told as a full disk
// in the interface language, a quiz that could not write its session never claims there is
// nothing to study, a start over the log files the run left tells the full disk as a start
// without them does, and nothing acknowledged before is lost.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { catalogueText } from '../lib/catalogue.mjs';
import { freePort, invoke, launch, makeUser, programEnv, runToNotice, startDisplay, waitFor } from '../lib/program.mjs';
import { clickText, openMyWords, openPage } from '../lib/settingsWindow.mjs';
import { fillDisk, mountSmall, unmount } from '../lib/smallDisk.mjs';

const myWords = async (settings) =>
  (await invoke(settings, 'list_deck_vocab', { deckId: 6, search: '', offset: 0, limit: 100 })).value.cards.map((card) => card.word);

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
    try {
      mounted = mountSmall(folder, '64m');
      if (!mounted) return t.skip('this machine does not allow mounting a file system');
      // The first run makes the database; the second starts with a log that grows from nothing.
      await (await launch(display.display, user)).stop();
      program = await launch(display.display, user);
      const settings = await program.page('settings');
      const kept = await invoke(settings, 'add_vocab', { deckId: 6, word: 'harbour', meaning: 'bến cảng' });
      assert.equal(kept.ok, true, JSON.stringify(kept));

      fillDisk(folder);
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

      // The quiz tab could not write its session: it says so, never that no cards are due.
      await openPage(settings, 'quiz');
      const alert = await settings.waitForSelector('.quiz-tab [role="alert"]');
      assert.match(await alert.evaluate((panel) => panel.textContent), new RegExp(catalogueText('diskFull').replace(/[.*+?^${}()|[\]\\]/g, '\\$&')));
      assert.equal(await settings.evaluate((text) => document.querySelector('.quiz-tab').textContent.includes(text), catalogueText('quizNoCards')), false);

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
      rmSync(join(folder, 'filler'));
      program = await launch(display.display, user);
      const words = await waitFor(async () => myWords(await program.page('settings')), { what: 'the words' });
      assert.ok(words.includes('harbour'), JSON.stringify(words));
      assert.equal(words.includes('lighthouse'), false);
    } finally {
      await program?.stop();
      if (mounted) unmount(folder);
      user.cleanup();
    }
  });
});
