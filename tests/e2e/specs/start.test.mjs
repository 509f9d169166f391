// Start-up against a hostile or incomplete environment: no data folder, planted or held lock
// files, no private runtime folder. Nothing is ever written to the working folder.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { chownSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { freePort, launch, makeUser, programEnv, runToExit, runToNotice, startDisplay, waitFor } from '../lib/program.mjs';

const identifier = 'app.talmo.desktop';

describe('start-up environment', () => {
  let display;
  before(async () => (display = await startDisplay()));
  after(() => display.stop());

  /** A fresh user with an empty working folder; `cleanup` is registered by the caller. */
  const freshUser = () => {
    const user = makeUser();
    user.cwd = join(user.root, 'cwd');
    mkdirSync(user.cwd);
    return user;
  };

  it('says why it stops and creates nothing without HOME and XDG_DATA_HOME', async () => {
    const user = freshUser();
    try {
      const env = programEnv(display.display, user, await freePort());
      delete env.HOME;
      delete env.XDG_DATA_HOME;
      const result = await runToNotice(display.display, env, { cwd: user.cwd });
      assert.equal(result.code, 1);
      assert.match(result.notice, /Talmo does not know where to keep its data because the HOME environment variable is not set/);
      assert.match(result.stderr, /^Failed to setup app: error encountered during setup hook: .*HOME is not set$/m);
      assert.deepEqual(readdirSync(user.cwd), []);
    } finally {
      user.cleanup();
    }
  });

  it('writes a start-up failure to the log file as well', async () => {
    const user = freshUser();
    try {
      const blocker = join(user.root, 'not-a-folder');
      writeFileSync(blocker, 'file');
      const env = programEnv(display.display, user, await freePort(), { XDG_DATA_HOME: join(blocker, 'data') });
      const result = await runToNotice(display.display, env);
      assert.equal(result.code, 1);
      assert.ok(result.notice.includes(`this is a file, not a folder: ${blocker} `), result.notice);
      const logs = join(user.home, 'Library', 'Application Support', identifier, 'logs');
      const content = readdirSync(logs).map((name) => readFileSync(join(logs, name), 'utf8')).join('');
      assert.match(content, / error talmo_lib: Failed to setup app: error encountered during setup hook: IO error: /);
    } finally {
      user.cleanup();
    }
  });

  it('starts over a lock file planted with another host name', async () => {
    const user = freshUser();
    let program;
    try {
      writeFileSync(join(user.runtimeDir, `${identifier}.lock`), '4242\ntalmo\nsome-other-host\n\xff');
      program = await launch(display.display, user);
      assert.equal(program.exit, null);
    } finally {
      await program?.stop();
      user.cleanup();
    }
  });

  it('fails with a clear message when the lock holder does not answer', async () => {
    const user = freshUser();
    const holder = spawn('flock', ['--exclusive', join(user.runtimeDir, `${identifier}.lock`), 'sleep', '60'], {
      stdio: 'ignore',
    });
    try {
      await waitFor(() => readdirSync(user.runtimeDir).includes(`${identifier}.lock`), { what: 'the held lock' });
      const result = await runToExit(programEnv(display.display, user, await freePort()));
      assert.equal(result.code, 1);
      assert.match(result.stderr, /^fatal: single instance: IO error: another copy holds .+\.lock but does not answer/m);
    } finally {
      holder.kill('SIGKILL');
      user.cleanup();
    }
  });

  it('never falls back to the working folder when no private runtime folder exists', async () => {
    const user = freshUser();
    try {
      const tmp = join(user.root, 'tmp');
      const foreign = join(tmp, `talmo-${process.getuid()}`);
      mkdirSync(foreign, { recursive: true, mode: 0o700 });
      chownSync(foreign, 12345, 12345);
      const env = programEnv(display.display, user, await freePort(), { TMPDIR: tmp });
      delete env.XDG_RUNTIME_DIR;
      const result = await runToExit(env, 30000, { cwd: user.cwd });
      assert.equal(result.code, 1);
      assert.match(result.stderr, /^fatal: single instance: IO error: runtime folder .+: owned by another user$/m);
      assert.deepEqual(readdirSync(user.cwd), []);
    } finally {
      user.cleanup();
    }
  });
});
