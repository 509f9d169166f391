// The settings window's frame, title bar included, inside the screen under a window manager that
// frames it late, on a screen smaller than the window wants: after every start, and after every
// show again (a second launch, the page's command), at the same place.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { after, before, describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { framed, inside, startMonitors, windowsNamed } from '../lib/monitors.mjs';
import { freePort, invoke, launch, makeUser, programEnv, runToExit, waitFor } from '../lib/program.mjs';
import { closeSettingsWindow } from '../lib/settingsWindow.mjs';

/** The framed settings window (the one smaller than the overlay) once its frame is there and still. */
async function settledFrame(display) {
  let last = null;
  let still = 0;
  await waitFor(
    async () => {
      const [, window] = await windowsNamed(display, 'Talmo');
      const frame = window ? await framed(display, window) : null;
      still = frame && frame.height > window.height && JSON.stringify(frame) === JSON.stringify(last) ? still + 1 : 0;
      last = frame;
      return still >= 4;
    },
    { what: 'the settings window framed and still', intervalMs: 250, timeoutMs: 20000 },
  );
  return last;
}

/** Starts the program `starts` times on one 1920x1080-or-smaller monitor under openbox; the checks get the display, the program and the start. */
function overStarts({ width, height, env = {}, starts }) {
  const ctx = { frames: [] };
  before(async () => {
    ctx.screen = await startMonitors([{ output: 'DUMMY0', width, height, primary: true }]);
    ctx.wm = spawn('openbox', [], { env: { ...process.env, DISPLAY: ctx.screen.display }, stdio: 'ignore' });
    await sleep(500);
    ctx.user = makeUser();
    ctx.area = { x: 0, y: 0, width, height };
    ctx.start = async () => {
      await ctx.program?.stop();
      ctx.program = await launch(ctx.screen.display, ctx.user, env);
      return settledFrame(ctx.screen.display);
    };
  });
  after(async () => {
    await ctx.program?.stop();
    ctx.wm?.kill('SIGTERM');
    ctx.user?.cleanup();
    ctx.screen?.stop();
  });
  it(`lies inside the screen after each of ${starts} starts`, async () => {
    const outside = [];
    for (let start = 1; start <= starts; start++) {
      const frame = await ctx.start();
      if (!inside(frame, ctx.area)) outside.push({ start, frame });
    }
    assert.deepEqual(outside, [], `frames outside ${JSON.stringify(ctx.area)}`);
  });
  return ctx;
}

describe('settings window frame at 1024x600 under openbox', () => {
  const ctx = overStarts({ width: 1024, height: 600, starts: 6 });

  it('comes back to the same place inside the screen when shown again', async () => {
    const shown = await settledFrame(ctx.screen.display);
    const settings = await ctx.program.page('settings');
    const overlay = await ctx.program.page('overlay');
    const showAgain = {
      'a second launch': async () => {
        const second = await runToExit(programEnv(ctx.screen.display, ctx.user, await freePort()));
        assert.equal(second.code, 0, second.stderr);
      },
      'the page command': async () => assert.deepEqual(await invoke(overlay, 'open_settings_window'), { ok: true, value: null }),
    };
    for (const [how, show] of Object.entries(showAgain)) {
      for (let round = 1; round <= 2; round++) {
        await closeSettingsWindow(ctx.screen.display, settings);
        await show();
        await waitFor(() => settings.evaluate(() => document.visibilityState === 'visible'), { what: `shown by ${how}` });
        assert.deepEqual(await settledFrame(ctx.screen.display), shown, `shown by ${how}, round ${round}`);
      }
    }
  });
});

describe('settings window frame on a 1080-high monitor at 200 % under openbox', () => {
  overStarts({ width: 1920, height: 1080, env: { QT_SCALE_FACTOR: '2' }, starts: 3 });
});
