import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { makeUser, programEnv, freePort, runToExit, runToNotice, startDisplay, useProgram, waitFor } from '../lib/program.mjs';

const identifier = 'app.talmo.desktop';

describe('program start', () => {
  const context = useProgram();

  it('loads both web views from the program scheme, each showing its role', async () => {
    for (const label of ['overlay', 'settings']) {
      const page = await context.program.page(label);
      assert.equal(new URL(page.url()).protocol, 'talmo:');
      const role = await waitFor(() =>
        page.evaluate(() => document.querySelector('main[data-role]')?.dataset.role),
      );
      assert.equal(role, label);
    }
    const settings = await context.program.page('settings');
    assert.equal(await settings.evaluate(() => window.__WINDOW_TYPE__), 'settings');
  });

  it('enforces the content security policy: no inline script runs besides the start-up probe', async () => {
    const page = await context.program.page('settings');
    const ran = await page.evaluate(() => {
      const script = document.createElement('script');
      script.textContent = 'window.__injected = true;';
      document.body.append(script);
      return window.__injected === true;
    });
    assert.equal(ran, false);
    assert.equal(typeof (await page.evaluate(() => window.__TALMO_BOOT_AT__)), 'number');
  });

  it('writes the day log file without colour codes', async () => {
    const folder = join(context.user.home, 'Library', 'Application Support', identifier, 'logs');
    const day = new Date().toISOString().slice(0, 10);
    const file = join(folder, `talmo.log.${day}`);
    await waitFor(() => existsSync(file) && readFileSync(file, 'utf8').includes('[PROBE]'), {
      what: 'log file',
    });
    const content = readFileSync(file, 'utf8');
    assert.ok(content.includes('talmo_lib: [PROBE] settings window created: visible=true'));
    assert.ok(!content.includes('\x1b'));
    assert.deepEqual(readdirSync(folder), [`talmo.log.${day}`]);
  });

  it('hands a second launch over to the running copy, which stays the only one', async () => {
    const second = await runToExit(programEnv(context.display.display, context.user, await freePort()));
    assert.equal(second.code, 0, second.stderr);
    assert.equal(context.program.exit, null);
    const settings = await context.program.page('settings');
    assert.equal(await settings.evaluate(() => document.visibilityState), 'visible');
  });
});

describe('failed start', () => {
  it('stops with the setup-hook text when the data folder cannot be created', async () => {
    const display = await startDisplay();
    const user = makeUser();
    try {
      const blocker = join(user.root, 'not-a-folder');
      writeFileSync(blocker, 'file');
      const env = programEnv(display.display, user, await freePort(), {
        XDG_DATA_HOME: join(blocker, 'data'),
      });
      const result = await runToNotice(display.display, env);
      assert.notEqual(result.code, 0);
      assert.match(
        result.stderr,
        /^Failed to setup app: error encountered during setup hook: IO error: .+\(os error \d+\)$/m,
      );
    } finally {
      user.cleanup();
      display.stop();
    }
  });
});
