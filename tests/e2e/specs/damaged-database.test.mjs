// A database file damaged inside (a garbled page, as a failing disk leaves it) is noticed after
// start, the user is told, and the file is left exactly as it was for recovery.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, openSync, readFileSync, readdirSync, writeSync, closeSync } from 'node:fs';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { invoke, launch, makeUser, startDisplay, waitFor, xrun } from '../lib/program.mjs';

const sqlite = (file, sql) => execFileSync('sqlite3', [file, sql], { encoding: 'utf8' }).trim();
const snapshot = (file) => [file, `${file}-wal`].map((path) => (existsSync(path) ? readFileSync(path) : null));

describe('a damaged database', () => {
  it('is reported at start and never written again', async () => {
    const display = await startDisplay();
    const user = makeUser();
    let program;
    try {
      program = await launch(display.display, user);
      await program.stop();
      const file = join(user.dataHome, 'app.talmo.desktop', 'talmo.db');
      // Enough history for its table to span many pages, then noise over one in the middle.
      sqlite(
        file,
        `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
         INSERT INTO review_log (card_id, rating, reviewed_at)
         SELECT (SELECT min(id) FROM vocab_cards), 3, '2020-01-01T00:00:00Z' FROM n;`,
      );
      const page = Number(
        sqlite(file, "SELECT pageno FROM dbstat WHERE name = 'review_log' AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET 5"),
      );
      const pageSize = Number(sqlite(file, 'PRAGMA page_size'));
      const fd = openSync(file, 'r+');
      writeSync(fd, Buffer.alloc(pageSize, 0x5a), 0, pageSize, (page - 1) * pageSize);
      closeSync(fd);

      program = await launch(display.display, user);
      const logs = join(user.home, 'Library', 'Application Support', 'app.talmo.desktop', 'logs');
      const logText = () => readdirSync(logs).map((name) => readFileSync(join(logs, name), 'utf8')).join('');
      await waitFor(() => logText().includes('database file is damaged; nothing more is written to it'), {
        what: 'the damage noticed',
      });
      const notice = await waitFor(
        async () => {
          const ids = (await xrun(display.display, 'xdotool', ['search', '--onlyvisible', '--name', '^Talmo$'])).split('\n');
          for (const id of ids.filter(Boolean)) {
            const geometry = await xrun(display.display, 'xdotool', ['getwindowgeometry', id]);
            if (!/1920x1080|900x620|1400x900/.test(geometry)) return id;
          }
          return null;
        },
        { what: 'the notice window' },
      );
      assert.ok(notice);
      const atNotice = snapshot(file);

      const settings = await program.page('settings');
      const added = await invoke(settings, 'add_vocab', { deckId: 6, word: 'lantern', meaning: 'đèn lồng' });
      assert.equal(added.ok, false, JSON.stringify(added));
      assert.match(added.error.message, /readonly/);
      assert.equal((await invoke(settings, 'list_decks')).ok, true); // reading goes on
      await program.stop();
      assert.deepEqual(snapshot(file), atNotice);
    } finally {
      await program?.stop();
      user.cleanup();
      display.stop();
    }
  });
});
