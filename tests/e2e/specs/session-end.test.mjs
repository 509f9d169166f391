// The end of a session as the desktop ends it: a logout or shutdown sends SIGTERM, and the
// program quits as from the tray, so settings changed a moment before are kept. A normal start
// and quit writes no warning.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { launch, makeUser, startDisplay, waitFor } from '../lib/program.mjs';
import { clickText, openPage } from '../lib/settingsWindow.mjs';

const identifier = 'app.talmo.desktop';

async function terminate(program) {
  await program.browser.disconnect();
  program.child.kill('SIGTERM');
  return Promise.race([program.exited, sleep(10000).then(() => null)]);
}

const logLines = (user) => {
  const folder = join(user.home, 'Library', 'Application Support', identifier, 'logs');
  return readdirSync(folder).flatMap((name) => readFileSync(join(folder, name), 'utf8').split('\n'));
};

describe('the end of a session', () => {
  let display;
  const users = [];
  before(async () => (display = await startDisplay()));
  after(() => {
    for (const user of users) user.cleanup();
    display.stop();
  });

  it('keeps the pet size and the language changed a second before SIGTERM', async () => {
    const user = makeUser();
    users.push(user);
    let program = await launch(display.display, user);
    let settings = await program.page('settings');
    await openPage(settings, 'pet');
    await settings.$$eval('.size-choice', (choices) => choices[2].click());
    await openPage(settings, 'general');
    await clickText(settings, '.language-panel__choice', 'Tiếng Anh');
    await waitFor(async () => (await settings.evaluate(() => document.documentElement.lang)) === 'en', { what: 'English' });
    await sleep(1000);
    assert.deepEqual(await terminate(program), { code: 0, signal: null });

    program = await launch(display.display, user);
    try {
      settings = await program.page('settings');
      await waitFor(async () => (await settings.evaluate(() => document.documentElement.lang)) === 'en', {
        what: 'English after the restart',
      });
      await openPage(settings, 'pet');
      const pressed = await settings.$$eval('.size-choice', (choices) =>
        choices.map((choice) => choice.getAttribute('aria-pressed')),
      );
      assert.deepEqual(pressed, ['false', 'false', 'true']);
    } finally {
      await program.stop();
    }
  });

  it('writes no warning on a normal start and quit', async () => {
    const user = makeUser();
    users.push(user);
    const program = await launch(display.display, user);
    await waitFor(() => program.stdout.includes('T+3000ms'), { timeoutMs: 15000, what: 'the start-up probes' });
    assert.deepEqual(await terminate(program), { code: 0, signal: null });
    const lines = logLines(user);
    assert.ok(lines.some((line) => line.includes('quit: SIGTERM received')), 'the quit is logged');
    assert.deepEqual(
      lines.filter((line) => / (warning|error|critical) /.test(line)),
      [],
    );
  });
});
