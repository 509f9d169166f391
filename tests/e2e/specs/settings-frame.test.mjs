// The settings window's frame, title bar included, inside the screen's work area under a window
// manager that frames it, on the screens users have (a netbook, a common laptop, a 1080-high monitor
// at 200 %): after every start, after every show again (from the tray after a close or a minimise,
// by a second launch, by the page's command), at the same place, and after the monitor shrinks.
// Each check waits until the program says where it left the window and X shows it there.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { after, before, describe, it } from 'node:test';
import { frameExtents, inside, startMonitors, windowsNamed } from '../lib/monitors.mjs';
import { chooseInTray, freePort, invoke, launch, makeUser, programEnv, runToExit, waitFor, xrun } from '../lib/program.mjs';
import { closeSettingsWindow } from '../lib/settingsWindow.mjs';

const ansi = /\x1b\[[0-9;]*m/g;

/** Where the program said, line by line, it left the settings window, toolkit units. */
const placements = (program) =>
  [...program.stdout.replace(ansi, '').matchAll(/\[PROBE\] window placed: title=Talmo x=(-?\d+) y=(-?\d+) width=(\d+) height=(\d+)/g)].map(
    ([, x, y, width, height]) => ({ x: Number(x), y: Number(y), width: Number(width), height: Number(height) }),
  );

/** The X server's work area: the screen less the panels (the tray's); the window manager sets it anew as windows come and go. */
async function workArea(display) {
  const found = await waitFor(async () => (await xrun(display, 'xprop', ['-root', '_NET_WORKAREA'])).match(/= (.*)/), { what: 'the work area' });
  const [x, y, width, height] = found[1].split(',').map(Number);
  return { x, y, width, height };
}

/** The settings window as X shows it, with its frame: the program's window the window manager put a title bar on. */
async function settingsWindow(ctx) {
  for (const window of await windowsNamed(ctx.display, 'Talmo')) {
    const extents = await frameExtents(ctx.display, window.id);
    if (extents?.top > 0) return { ...window, extents };
  }
  return null;
}

/**
 * Once the program has placed the settings window `count` times and X shows the window, framed,
 * where it was last put: its frame, in X pixels.
 */
async function placedFrame(ctx, count) {
  let seen = null;
  await waitFor(
    async () => {
      const all = placements(ctx.program);
      const window = await settingsWindow(ctx);
      seen = { placed: all, window };
      if (all.length < count || !window) return false;
      const asked = all.at(-1);
      return ['x', 'y', 'width', 'height'].every((side) => window[side] === asked[side] * ctx.scale);
    },
    { what: `placement ${count} of the settings window shown` },
  ).catch(() => assert.fail(`not shown where placed: ${JSON.stringify(seen)}`));
  const { x, y, width, height, extents } = seen.window;
  return { x: x - extents.left, y: y - extents.top, width: width + extents.left + extents.right, height: height + extents.top + extents.bottom };
}

/** Asserts the frame of the settings window lies in the work area once the program has placed it `count` times. */
async function frameInside(ctx, count, what) {
  const frame = await placedFrame(ctx, count);
  const area = await workArea(ctx.display);
  assert.ok(inside(frame, area), `${what}: frame ${JSON.stringify(frame)} not inside ${JSON.stringify(area)}`);
  return frame;
}

/** One monitor as `screen` says, openbox and a tray on it, and a fresh user; the program started by ctx.start(). */
function onScreen({ width, height, scale = 1 }) {
  const ctx = { scale };
  before(async () => {
    ctx.screen = await startMonitors([{ output: 'DUMMY0', width, height, primary: true }]);
    ctx.display = ctx.screen.display;
    const env = { ...process.env, DISPLAY: ctx.display };
    ctx.wm = spawn('openbox', [], { env, stdio: 'ignore' });
    // A panel that keeps its strip of the screen, heard of by the window manager.
    await waitFor(async () => (await xrun(ctx.display, 'xprop', ['-root', '_NET_SUPPORTING_WM_CHECK']).catch(() => '')).includes('window id'), { what: 'openbox' });
    ctx.tray = spawn('trayer', ['--edge', 'top', '--align', 'left', '--widthtype', 'pixel', '--width', '200', '--height', '32', '--SetDockType', 'true', '--SetPartialStrut', 'true'], { env, stdio: 'ignore' });
    await waitFor(async () => (await workArea(ctx.display)).y === 32, { what: 'the tray panel' });
    ctx.user = makeUser();
    ctx.start = async () => {
      await ctx.program?.stop();
      ctx.program = await launch(ctx.display, ctx.user, scale === 1 ? {} : { QT_SCALE_FACTOR: String(scale) });
      ctx.settings = await ctx.program.page('settings');
      ctx.overlay = await ctx.program.page('overlay');
    };
  });
  after(async () => {
    await ctx.program?.stop();
    ctx.tray?.kill('SIGTERM');
    ctx.wm?.kill('SIGTERM');
    ctx.user?.cleanup();
    ctx.screen?.stop();
  });
  return ctx;
}


/** Ways the settings window is brought back, each from the state it leaves it in. */
const SHOWN_AGAIN = {
  'from the tray after a close': async (ctx) => {
    await closeSettingsWindow(ctx.display, ctx.settings);
    await chooseInTray(ctx.display, ctx.program.child.pid, ['Down', 'Return']);
  },
  'from the tray after a minimise': async (ctx) => {
    const { id } = await waitFor(() => settingsWindow(ctx), { what: 'the settings window' });
    await xrun(ctx.display, 'xdotool', ['windowminimize', id]);
    await waitFor(async () => (await xrun(ctx.display, 'xprop', ['-id', id, 'WM_STATE'])).includes('Iconic'), { what: 'the window minimised' });
    await chooseInTray(ctx.display, ctx.program.child.pid, ['Down', 'Return']);
  },
  'by a second launch after a close': async (ctx) => {
    await closeSettingsWindow(ctx.display, ctx.settings);
    const second = await runToExit(programEnv(ctx.display, ctx.user, await freePort()));
    assert.equal(second.code, 0, second.stderr);
  },
  "by the page's command after a close": async (ctx) => {
    await closeSettingsWindow(ctx.display, ctx.settings);
    assert.deepEqual(await invoke(ctx.overlay, 'open_settings_window'), { ok: true, value: null });
  },
};

const SCREENS = [
  { name: '1024x600', width: 1024, height: 600, starts: 6 },
  { name: '1366x768', width: 1366, height: 768, starts: 2 },
  { name: '1920x1080 at 200 %', width: 1920, height: 1080, scale: 2, starts: 3 },
];

for (const { name, starts, ...screen } of SCREENS) {
  describe(`settings window frame on a ${name} screen under openbox`, () => {
    const ctx = onScreen(screen);

    it(`lies inside the work area after each of ${starts} starts`, async () => {
      for (let start = 1; start <= starts; start++) {
        await ctx.start();
        await frameInside(ctx, 1, `start ${start}`);
      }
    });

    it('comes back to the same place inside the work area whenever it is shown again', async () => {
      const first = await frameInside(ctx, placements(ctx.program).length, 'before');
      for (const [how, show] of Object.entries(SHOWN_AGAIN)) {
        const placed = placements(ctx.program).length;
        await show(ctx);
        await waitFor(() => ctx.settings.evaluate(() => document.visibilityState === 'visible'), { what: `shown ${how}` });
        assert.deepEqual(await frameInside(ctx, placed + 1, how), first, how);
      }
    });
  });
}

describe('settings window frame after its monitor shrinks at 200 % under openbox', () => {
  const ctx = onScreen({ width: 1920, height: 1080, scale: 2 });

  it('comes back inside the work area', async () => {
    await ctx.start();
    await frameInside(ctx, 1, 'start');
    const placed = placements(ctx.program).length;
    await ctx.screen.set({ output: 'DUMMY0', width: 1366, height: 768, primary: true });
    await waitFor(async () => (await workArea(ctx.display)).width === 1366, { what: 'the smaller monitor' });
    await frameInside(ctx, placed + 1, 'after the monitor shrank');
  });
});
