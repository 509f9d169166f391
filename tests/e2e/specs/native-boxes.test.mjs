// The boxes the program shows natively stand above the overlay and the pet, where the user can read
// them: the save dialog, and the tray's notice of a pause a full disk refused. On a desktop as users
// have it (a compositor, openbox, a tray), whose window manager keeps the overlay above ordinary
// windows and raises it as it takes the keyboard.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { frameExtents, framed, inside, windowRect, windowsNamed } from '../lib/monitors.mjs';
import { chooseInTray, invoke, launch, makeUser, startDisplay, waitFor, xrun } from '../lib/program.mjs';
import { keepDiskFull, mountSmall, unmount } from '../lib/smallDisk.mjs';

const ansi = /\x1b\[[0-9;]*m/g;

/** The root's child that holds window `id`: its window manager's frame, or the window itself. */
async function topLevel(display, id) {
  for (let window = id; ; ) {
    const parent = (await xrun(display, 'xwininfo', ['-children', '-id', window])).match(/Parent window id: (0x[0-9a-f]+)( \(the root window\))?/);
    if (parent[2]) return Number(window);
    window = parent[1];
  }
}

/** The root's children, bottom to top. */
async function stacking(display) {
  const tree = await xrun(display, 'xwininfo', ['-root', '-children']);
  return [...tree.matchAll(/^\s+(0x[0-9a-f]+)/gm)].map(([, id]) => Number(id)).reverse();
}

const shownBy = async (display, pid) => (await xrun(display, 'xdotool', ['search', '--onlyvisible', '--pid', String(pid)]).catch(() => '')).split('\n').filter(Boolean);

describe('native boxes over the overlay on a desktop with a window manager', () => {
  const ctx = {};
  before(async () => {
    ctx.screen = await startDisplay('1366x768');
    ctx.display = ctx.screen.display;
    const env = { ...process.env, DISPLAY: ctx.display };
    ctx.helpers = [['xcompmgr', '-n'], ['openbox']].map(([command, ...args]) => spawn(command, args, { env, stdio: 'ignore' }));
    await waitFor(async () => (await xrun(ctx.display, 'xprop', ['-root', '_NET_SUPPORTING_WM_CHECK']).catch(() => '')).includes('window id'), { what: 'openbox' });
    ctx.helpers.push(spawn('trayer', ['--edge', 'top', '--align', 'left', '--widthtype', 'pixel', '--width', '200', '--height', '32'], { env, stdio: 'ignore' }));
    ctx.user = makeUser();
    ctx.folder = join(ctx.user.dataHome, 'app.talmo.desktop');
    mkdirSync(ctx.folder, { recursive: true });
    ctx.mounted = mountSmall(ctx.folder, '64m');
    // The first run makes the database; the second starts with a log that grows from nothing, which
    // a full disk then refuses.
    await (await launch(ctx.display, ctx.user)).stop();
    ctx.program = await launch(ctx.display, ctx.user);
    ctx.settings = await ctx.program.page('settings');
    ctx.overlayPage = await ctx.program.page('overlay');
    ctx.overlay = await waitFor(async () => (await windowsNamed(ctx.display, 'Talmo')).find((window) => window.width === 1366), { what: 'the overlay shown' });
  });
  after(async () => {
    await ctx.full?.stop();
    await ctx.program?.stop();
    if (ctx.mounted) unmount(ctx.folder);
    for (const helper of ctx.helpers ?? []) helper.kill('SIGTERM');
    ctx.user?.cleanup();
    ctx.screen?.stop();
  });

  /** The windows of the overlay and the pet stacked over window `box`. */
  async function covering(box) {
    const order = await stacking(ctx.display);
    const place = async (id) => order.indexOf(await topLevel(ctx.display, id));
    const over = [];
    for (const window of [ctx.overlay, ...(await windowsNamed(ctx.display, 'Talmo pet'))]) if ((await place(window.id)) > (await place(box))) over.push(window);
    return over;
  }

  /**
   * Opens a box with `open` and asserts it stands inside the screen above the overlay and the pet's
   * window, and still does once the overlay has taken the keyboard (as for a dialog of the pet);
   * closes it as its title bar's close button does.
   */
  async function aboveOverlay(open) {
    const before = new Set(await shownBy(ctx.display, ctx.program.child.pid));
    await open();
    // The box is framed by the window manager; the tray's menu, gone by then, was not.
    const box = await waitFor(
      async () => {
        for (const id of await shownBy(ctx.display, ctx.program.child.pid)) if (!before.has(id) && (await frameExtents(ctx.display, id))?.top > 0) return id;
        return null;
      },
      { what: 'the box shown' },
    );
    const frame = await framed(ctx.display, await windowRect(ctx.display, box));
    const shown = await covering(box);
    assert.deepEqual(await invoke(ctx.overlayPage, 'set_overlay_key_window', { active: true }), { ok: true, value: null });
    const focused = await waitFor(async () => (await xrun(ctx.display, 'xdotool', ['getactivewindow'])).trim() === ctx.overlay.id && covering(box), { what: 'the overlay with the keyboard' });
    await xrun(ctx.display, 'python3', [join(import.meta.dirname, '../lib/close-window.py'), box]);
    await waitFor(async () => !(await shownBy(ctx.display, ctx.program.child.pid)).includes(box), { what: 'the box closed' });
    assert.ok(inside(frame, { x: 0, y: 0, width: 1366, height: 768 }), `box ${JSON.stringify(frame)} off the screen`);
    assert.deepEqual({ shown, focused }, { shown: [], focused: [] }, 'windows over the box');
  }

  it('shows the save dialog above the overlay', async () => {
    let saved;
    await aboveOverlay(async () => {
      saved = invoke(ctx.settings, 'save_text_file', { suggestedName: 'words.txt', contents: 'harbour' });
    });
    assert.deepEqual(await saved, { ok: true, value: null });
  });

  it("shows the tray's notice of a pause the full disk refused above the overlay", async (t) => {
    if (!ctx.mounted) return t.skip('this machine does not allow mounting a file system');
    ctx.full = keepDiskFull(ctx.folder);
    await aboveOverlay(async () => {
      await chooseInTray(ctx.display, ctx.program.child.pid, ['Down', 'Down', 'Return']);
      await waitFor(() => ctx.program.stdout.replace(ansi, '').includes('the pet could not be paused'), { what: `the tray pause's notice in ${ctx.program.stdout.replace(ansi, '').split('\n').filter((line) => /pause|NOTICE/.test(line)).join('\n')}` });
    });
  });
});
