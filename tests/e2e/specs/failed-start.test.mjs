// A start that cannot open the database (another program holds it, it is no database, the data
// folder cannot be written or made, the disk is full) tells the user in a native notice naming
// the file and what to do, leaves the file as it was, and ends with a failure status once the
// notice is closed. A lock held for a few seconds only delays the start, and no window shows
// meanwhile.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { after, before, describe, it } from 'node:test';
import { freePort, invoke, launch, makeUser, programEnv, runToNotice, startDisplay, waitFor, xrun } from '../lib/program.mjs';
import { openPage } from '../lib/settingsWindow.mjs';
import { fillDisk, mountSmall, unmount } from '../lib/smallDisk.mjs';

const sqlite = (file, sql) => execFileSync('sqlite3', [file, sql], { encoding: 'utf8' });
const isLocked = (file) => {
  try {
    sqlite(file, 'SELECT count(*) FROM sqlite_master');
    return false;
  } catch {
    return true;
  }
};

/**
 * Another program holding the file, as a backup tool does: an exclusive lock until stopped. In
 * write-ahead-log mode only the exclusive locking mode keeps readers out as well. The holder waits
 * out a reader that happens to be in the file as it asks, and says once it holds the lock.
 */
async function holdLock(file) {
  const holder = spawn('sqlite3', [file], { stdio: ['pipe', 'pipe', 'inherit'] });
  let said = '';
  holder.stdout.on('data', (chunk) => (said += chunk));
  holder.stdin.write(".timeout 20000\nPRAGMA locking_mode = EXCLUSIVE;\nBEGIN EXCLUSIVE;\nSELECT 'held';\n");
  await waitFor(() => said.includes('held') || holder.exitCode !== null, { what: 'the held lock' });
  assert.ok(said.includes('held') && isLocked(file), 'the holder could not take the lock');
  return { release: () => holder.kill('SIGKILL') };
}

/** What the program has written to its log files so far. */
function logTextOf(user) {
  const logs = join(user.home, 'Library', 'Application Support', 'app.talmo.desktop', 'logs');
  return existsSync(logs) ? readdirSync(logs).map((name) => readFileSync(join(logs, name), 'utf8')).join('') : '';
}

const untilWaitingForLock = (user) =>
  waitFor(() => /talmo\.db is locked by another program; waiting for it/.test(logTextOf(user)), {
    what: 'the start waiting for the lock',
  });

/**
 * The program's windows shown on `display` whose names match `name`: by default all of them (the
 * overlay and the settings window, both "Talmo", the pet's, a notice).
 */
const shownWindows = async (display, name = '^Talmo') =>
  (await xrun(display, 'xdotool', ['search', '--onlyvisible', '--name', name]).catch(() => '')).split('\n').filter(Boolean);

describe('a start that cannot open the database', () => {
  let display;
  before(async () => (display = await startDisplay()));
  after(() => display.stop());

  /** A fresh user whose data folder exists; `cleanup` is the caller's. */
  const userWithFolder = () => {
    const user = makeUser();
    user.folder = join(user.dataHome, 'app.talmo.desktop');
    user.database = join(user.folder, 'talmo.db');
    mkdirSync(user.folder, { recursive: true });
    return user;
  };

  /** Runs `body` for a fresh user whose data folder is a small file system of `size`. */
  const onSmallDisk = async (t, size, body) => {
    const user = userWithFolder();
    let mounted = false;
    try {
      mounted = mountSmall(user.folder, size);
      if (!mounted) return t.skip('this machine does not allow mounting a file system');
      await body(user);
    } finally {
      if (mounted) unmount(user.folder);
      user.cleanup();
    }
  };

  const expectToldAndFailed = (result, user, told) => {
    assert.equal(result.code, 1, result.stderr);
    assert.ok(result.notice.includes(user.database), result.notice);
    assert.match(result.notice, told);
    assert.match(result.stderr, /^Failed to setup app: error encountered during setup hook: /m);
  };

  it('says a foreign file is no database and leaves it untouched', async () => {
    const user = userWithFolder();
    try {
      const notes = Buffer.from('my notes, not a database\n'.repeat(400));
      writeFileSync(user.database, notes);
      const result = await runToNotice(display.display, programEnv(display.display, user, await freePort()));
      expectToldAndFailed(result, user, /not a Talmo database; Talmo left it untouched: .* Move the file elsewhere/);
      assert.deepEqual(readFileSync(user.database), notes);
      assert.equal(existsSync(`${user.database}-wal`), false);
    } finally {
      user.cleanup();
    }
  });

  it('waits out a lock held past the busy time-out showing no window, and starts once it frees', async () => {
    const user = userWithFolder();
    let program;
    const lock = { release: () => {} };
    try {
      await (await launch(display.display, user)).stop();
      sqlite(user.database, 'UPDATE pet_state SET level = 7, exp = 420, hunger_level = 35');
      Object.assign(lock, await holdLock(user.database));
      const launched = launch(display.display, user);
      launched.catch(() => {}); // awaited below
      await untilWaitingForLock(user);
      // Until the file frees there is no pet to show: no made-up one either.
      for (let look = 0; look < 5; look++) {
        assert.deepEqual(await shownWindows(display.display), [], 'a window shown during the wait');
        await sleep(400);
      }
      lock.release();
      program = await launched;
      await waitFor(async () => (await shownWindows(display.display, '^Talmo$')).length === 2, { what: 'the overlay and the settings window shown' });
      const settings = await program.page('settings');
      assert.equal((await invoke(settings, 'list_decks')).ok, true);
      assert.equal(program.exit, null);
      assert.doesNotMatch(logTextOf(user), /\[NOTICE\]/);
      await openPage(settings, 'pet');
      const level = await settings.waitForSelector('.dashboard-card--pet .level-badge__level');
      assert.equal(await level.evaluate((element) => element.textContent), 'Lv. 7');
      const exp = await settings.$eval('.dashboard-card--pet .stat-bar__fill--exp', (fill) =>
        fill.closest('.stat-bar').querySelector('.stat-bar__value').textContent,
      );
      assert.equal(exp, '420/700');
    } finally {
      lock.release();
      await program?.stop();
      user.cleanup();
    }
  });

  it('gives up on a lock that never frees after about 20 s and says who holds the file', async () => {
    const user = userWithFolder();
    const lock = { release: () => {} };
    try {
      sqlite(user.database, 'CREATE TABLE notes (line TEXT); INSERT INTO notes VALUES (\'kept\')');
      const before = readFileSync(user.database);
      Object.assign(lock, await holdLock(user.database));
      const started = Date.now();
      const result = await runToNotice(display.display, programEnv(display.display, user, await freePort()));
      const waited = Date.now() - started;
      expectToldAndFailed(result, user, /another program \(a backup or sync tool, perhaps\) is holding it/);
      assert.ok(waited >= 15000 && waited < 40000, `${waited} ms`);
      lock.release();
      assert.deepEqual(readFileSync(user.database), before);
    } finally {
      lock.release();
      user.cleanup();
    }
  });

  it('says the data folder cannot be written when its disk is read-only', (t) =>
    onSmallDisk(t, '64m', async (user) => {
      sqlite(user.database, "CREATE TABLE notes (line TEXT); INSERT INTO notes VALUES ('kept')");
      const before = readFileSync(user.database);
      execFileSync('mount', ['-o', 'remount,ro', user.folder]);
      const result = await runToNotice(display.display, programEnv(display.display, user, await freePort()));
      expectToldAndFailed(result, user, /Talmo cannot write to its data: .* Make this folder writable/);
      assert.deepEqual(readFileSync(user.database), before);
    }));

  it('says the disk is full when the first start fills it', (t) =>
    onSmallDisk(t, '2m', async (user) => {
      const result = await runToNotice(display.display, programEnv(display.display, user, await freePort()));
      expectToldAndFailed(result, user, /The disk that holds Talmo's data is full: .* Free some space/);
    }));

  it('says the disk is full when the disk under an existing database runs full', (t) =>
    onSmallDisk(t, '64m', async (user) => {
      await (await launch(display.display, user)).stop();
      const before = readFileSync(user.database);
      fillDisk(user.folder);
      const result = await runToNotice(display.display, programEnv(display.display, user, await freePort()));
      expectToldAndFailed(result, user, /The disk that holds Talmo's data is full: .* Free some space/);
      assert.deepEqual(readFileSync(user.database), before);
    }));

  it('says XDG_DATA_HOME names a file, not a folder, and names that file', async () => {
    const user = makeUser();
    try {
      const file = join(user.root, 'data-file');
      writeFileSync(file, 'not a folder\n');
      const env = programEnv(display.display, user, await freePort(), { XDG_DATA_HOME: file });
      const result = await runToNotice(display.display, env);
      assert.equal(result.code, 1, result.stderr);
      assert.match(result.notice, /The XDG_DATA_HOME environment variable names a file, not a folder: (\S+) .* Set XDG_DATA_HOME to a folder \(or unset it\)/);
      assert.equal(result.notice.match(/names a file, not a folder: (\S+)/)[1], file);
      assert.doesNotMatch(result.notice, /app\.talmo\.desktop|Back the file up/);
      assert.equal(readFileSync(file, 'utf8'), 'not a folder\n');
    } finally {
      user.cleanup();
    }
  });
});
