// An X server whose monitors can be added, removed and resized while a program runs: Xorg with
// its dummy video driver (outputs DUMMY0 to DUMMY15), driven with xrandr. Xvfb keeps one monitor
// of a fixed size whatever RandR is asked.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { launch, makeUser, waitFor, xrun } from './program.mjs';

const config = `
Section "ServerFlags"
  Option "AutoAddDevices" "false"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 5120 2880
  EndSubSection
EndSection
`;

/**
 * Starts the server with the monitors given ({output, width, height, x, y, primary}), the others
 * off. Returns {display, stop, set, off}.
 */
export async function startMonitors(monitors) {
  const folder = mkdtempSync(join(tmpdir(), 'talmo-xorg-'));
  mkdirSync(join(folder, 'conf.d'));
  writeFileSync(join(folder, 'xorg.conf'), config);
  let number = 90 + Math.floor(Math.random() * 400);
  while (existsSync(`/tmp/.X11-unix/X${number}`) || existsSync(`/tmp/.X${number}-lock`)) number++;
  const server = spawn(
    'Xorg',
    [`:${number}`, '-config', join(folder, 'xorg.conf'), '-configdir', join(folder, 'conf.d'), '-noreset', '-nolisten', 'tcp', '-logfile', join(folder, 'xorg.log')],
    { stdio: 'ignore' },
  );
  const display = `:${number}`;
  await waitFor(() => existsSync(`/tmp/.X11-unix/X${number}`), { what: 'Xorg' });
  const xrandr = (...args) => xrun(display, 'xrandr', args);
  const screen = {
    display,
    /** Shows `output` at width x height, its top-left corner at (x, y), the primary one or not. */
    async set({ output, width, height, x = 0, y = 0, primary = false }) {
      const mode = `${width}x${height}_talmo`;
      // A mode the driver does not list yet; made once, then added to each output that shows it.
      await xrandr('--newmode', mode, '60', String(width), String(width + 8), String(width + 16), String(width + 24), String(height), String(height + 2), String(height + 4), String(height + 6)).catch(() => {});
      await xrandr('--addmode', output, mode).catch(() => {});
      await xrandr('--output', output, '--mode', mode, '--pos', `${x}x${y}`, ...(primary ? ['--primary'] : []));
    },
    /** Unplugs `output`. */
    off: (output) => xrandr('--output', output, '--off'),
    stop: () => {
      server.kill('SIGTERM');
      rmSync(folder, { recursive: true, force: true });
    },
  };
  for (const monitor of monitors) await screen.set(monitor);
  if (!monitors.some((monitor) => monitor.output === 'DUMMY0')) await screen.off('DUMMY0');
  return screen;
}

/**
 * Where X shows window `id` ({id, x, y, width, height}, its own rectangle without a frame): the
 * absolute corner xwininfo reads, since xdotool's is off by a window manager's frame.
 */
export async function windowRect(display, id) {
  const info = await xrun(display, 'xwininfo', ['-id', id]).catch(() => null);
  if (!info) return null;
  const field = (name) => Number(info.match(new RegExp(`${name}:\\s+(-?\\d+)`))[1]);
  return { id, x: field('Absolute upper-left X'), y: field('Absolute upper-left Y'), width: field('Width'), height: field('Height') };
}

/** The visible windows named `name` ("Talmo", "Talmo pet") as the X server places them, largest first. */
export async function windowsNamed(display, name) {
  const ids = (await xrun(display, 'xdotool', ['search', '--onlyvisible', '--name', `^${name}$`]).catch(() => '')).split('\n').filter(Boolean);
  const found = (await Promise.all(ids.map((id) => windowRect(display, id)))).filter(Boolean);
  return found.sort((a, b) => b.width * b.height - a.width * a.height);
}

/** The frame a window manager put around window `id`, read from _NET_FRAME_EXTENTS: {left, right, top, bottom}, none when unframed. */
export async function frameExtents(display, id) {
  const extents = await xrun(display, 'xprop', ['-id', id, '_NET_FRAME_EXTENTS']).catch(() => '');
  const found = extents.match(/= (.*)/)?.[1];
  if (!found) return null;
  const [left, right, top, bottom] = found.split(',').map(Number);
  return { left, right, top, bottom };
}

/** The window with the frame a window manager put around it. */
export async function framed(display, window) {
  const { left, right, top, bottom } = (await frameExtents(display, window.id)) ?? { left: 0, right: 0, top: 0, bottom: 0 };
  return { x: window.x - left, y: window.y - top, width: window.width + left + right, height: window.height + top + bottom };
}

// A 1920x1080 monitor at the origin and a 2560x1440 one right of it: the desktop is 4480x1440.
export const leftAndRight = (primary) => [
  { output: 'DUMMY0', width: 1920, height: 1080, primary: primary === 'left' },
  { output: 'DUMMY1', width: 2560, height: 1440, x: 1920, primary: primary === 'right' },
];

// A desktop as users have it: without a window manager the settings window, mapped later, stands
// above the overlay and takes the clicks meant for a pet under it.
export const onDesktop = (env = {}) => ({ env, helpers: [['xcompmgr', '-n'], ['openbox']] });

export const inside = (box, area) =>
  box.x >= area.x && box.y >= area.y && box.x + box.width <= area.x + area.width && box.y + box.height <= area.y + area.height;

/**
 * Registers before/after hooks that run one program for the enclosing suite on `monitors`, with
 * `helpers` (commands such as ['xcompmgr', '-n'] or ['openbox']) started on the display first; the
 * returned object gets `screen`, `display`, `user`, `program`, `overlay` and `settings`.
 */
export function useMonitors(monitors, { env = {}, helpers = [] } = {}) {
  const ctx = {};
  before(async () => {
    ctx.screen = await startMonitors(monitors);
    ctx.display = ctx.screen.display;
    ctx.user = makeUser();
    ctx.helpers = helpers.map(([command, ...args]) => spawn(command, args, { env: { ...process.env, DISPLAY: ctx.display }, stdio: 'ignore' }));
    await sleep(500);
    ctx.program = await launch(ctx.display, ctx.user, env);
    ctx.overlay = await ctx.program.page('overlay');
    ctx.settings = await ctx.program.page('settings');
  });
  after(async () => {
    await ctx.program?.stop();
    for (const helper of ctx.helpers ?? []) helper.kill('SIGTERM');
    ctx.user?.cleanup();
    ctx.screen?.stop();
  });
  return ctx;
}
