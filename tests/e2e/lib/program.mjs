// Starts the real program under Xvfb with its own temporary HOME and XDG folders and connects
// puppeteer-core to its web views over the DevTools protocol.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, mkdirSync, chmodSync, readdirSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

const repoRoot = resolve(import.meta.dirname, '../../..');
export const programPath = process.env.TALMO_BIN ?? join(repoRoot, 'build/talmo');

export async function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

export async function waitFor(check, { timeoutMs = 30000, intervalMs = 100, what = 'condition' } = {}) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(intervalMs);
  }
}

/** One Xvfb display for a whole test file, its screen `size` device pixels. */
export async function startDisplay(size = '1920x1080') {
  let number = 90 + Math.floor(Math.random() * 400);
  while (existsSync(`/tmp/.X11-unix/X${number}`) || existsSync(`/tmp/.X${number}-lock`)) number++;
  const xvfb = spawn('Xvfb', [`:${number}`, '-screen', '0', `${size}x24`, '-nolisten', 'tcp'], {
    stdio: 'ignore',
  });
  await waitFor(() => existsSync(`/tmp/.X11-unix/X${number}`), { what: 'Xvfb' });
  return {
    display: `:${number}`,
    pid: xvfb.pid,
    stop: () => xvfb.kill('SIGTERM'),
  };
}

/** A fresh user: HOME, XDG data/config/runtime folders, removed by cleanup(). */
export function makeUser() {
  const root = mkdtempSync(join(tmpdir(), 'talmo-e2e-'));
  const user = {
    root,
    home: join(root, 'home'),
    dataHome: join(root, 'data'),
    configHome: join(root, 'config'),
    runtimeDir: join(root, 'run'),
    cleanup: () => rmSync(root, { recursive: true, force: true }),
  };
  for (const folder of [user.home, user.dataHome, user.configHome, user.runtimeDir]) {
    mkdirSync(folder, { recursive: true });
  }
  chmodSync(user.runtimeDir, 0o700);
  return user;
}

export function programEnv(display, user, port, extra = {}) {
  return {
    PATH: process.env.PATH,
    // The suite may run in the users' zone; the program must see it too.
    ...(process.env.TZ ? { TZ: process.env.TZ } : {}),
    DISPLAY: display,
    HOME: user.home,
    XDG_DATA_HOME: user.dataHome,
    XDG_CONFIG_HOME: user.configHome,
    XDG_RUNTIME_DIR: user.runtimeDir,
    QT_QPA_PLATFORM: 'xcb',
    QTWEBENGINE_DISABLE_SANDBOX: '1',
    QTWEBENGINE_CHROMIUM_FLAGS: '--disable-gpu',
    QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}`,
    ...extra,
  };
}

/** Runs the program; resolves once it has exited (for launches expected to end by themselves). */
export function runToExit(env, timeoutMs = 30000, { cwd } = {}) {
  return new Promise((done) => {
    const child = spawn(programPath, [], { env, cwd, stdio: ['ignore', 'pipe', 'pipe'] });
    let stdout = '';
    let stderr = '';
    child.stdout.on('data', (chunk) => (stdout += chunk));
    child.stderr.on('data', (chunk) => (stderr += chunk));
    const timer = setTimeout(() => child.kill('SIGKILL'), timeoutMs);
    child.on('exit', (code, signal) => {
      clearTimeout(timer);
      done({ code, signal, stdout, stderr });
    });
  });
}

const ansi = /\x1b\[[0-9;]*m/g;

/**
 * Runs a program whose start is expected to fail and to say so: waits for its notice (the
 * "[NOTICE]" log line, and the box as the only visible window of the program), closes the box with
 * Return as the user would, and resolves once the program has exited, with what the notice said.
 */
export function runToNotice(display, env, { cwd, timeoutMs = 60000 } = {}) {
  const child = spawn(programPath, [], { env, cwd, stdio: ['ignore', 'pipe', 'pipe'] });
  let stdout = '';
  let stderr = '';
  let exit = null;
  child.stdout.on('data', (chunk) => (stdout += chunk));
  child.stderr.on('data', (chunk) => (stderr += chunk));
  const exited = new Promise((done) => child.on('exit', (code, signal) => done((exit = { code, signal }))));
  const timer = setTimeout(() => child.kill('SIGKILL'), timeoutMs);
  const early = () => {
    if (exit) throw new Error(`program ended before its notice: ${JSON.stringify(exit)}\n${stderr}`);
  };
  return (async () => {
    try {
      const notice = await waitFor(
        () => {
          early();
          return stdout.replace(ansi, '').match(/\[NOTICE\] (.*)/)?.[1];
        },
        { timeoutMs, what: 'the notice in the log' },
      );
      const box = await waitFor(
        async () => {
          early();
          const found = await xrun(display, 'xdotool', ['search', '--onlyvisible', '--pid', String(child.pid)]).catch(() => '');
          const ids = found.split('\n').filter(Boolean);
          return ids.length === 1 ? ids[0] : null;
        },
        { timeoutMs, what: 'the notice as the only window shown' },
      );
      await xrun(display, 'xdotool', ['windowfocus', '--sync', box, 'key', 'Return']);
      const { code, signal } = await exited;
      return { code, signal, stdout, stderr, notice };
    } finally {
      clearTimeout(timer);
      if (!exit) child.kill('SIGKILL');
    }
  })();
}

const displays = new WeakMap();

/** The X display of the program a page belongs to. */
export const displayOf = (page) => displays.get(page.browser());

/**
 * Starts the program and waits until both web views are up and reachable over CDP, and answer.
 * `onSpawn` hears of the program (its process and DevTools port) as soon as it runs, to watch its
 * start from the first moment.
 */
export async function launch(display, user, extraEnv = {}, { onSpawn } = {}) {
  const port = await freePort();
  const env = programEnv(display, user, port, extraEnv);
  const child = spawn(programPath, [], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  const program = { child, port, env, user, stdout: '', stderr: '', exit: null };
  onSpawn?.(program);
  child.stdout.on('data', (chunk) => (program.stdout += chunk));
  child.stderr.on('data', (chunk) => (program.stderr += chunk));
  program.exited = new Promise((done) =>
    child.on('exit', (code, signal) => {
      program.exit = { code, signal };
      done(program.exit);
    }),
  );
  await waitFor(
    async () => {
      if (program.exit) throw new Error(`program ended early: ${JSON.stringify(program.exit)}\n${program.stderr}`);
      try {
        const pages = await (await fetch(`http://127.0.0.1:${port}/json`)).json();
        return pages.filter((page) => page.type === 'page').length >= 2;
      } catch {
        return false;
      }
    },
    { timeoutMs: 60000, what: 'two web views' },
  );
  program.browser = await puppeteer.connect({
    browserURL: `http://127.0.0.1:${port}`,
    defaultViewport: null,
  });
  displays.set(program.browser, display);
  program.page = async (label) =>
    waitFor(
      async () => {
        for (const page of await program.browser.pages()) {
          const found = await page.evaluate(() => window.__TALMO_SHELL__?.label).catch(() => null);
          if (found === label) return page;
        }
        return null;
      },
      { what: `web view ${label}` },
    );
  // Page commands wait until the database is open; the tray and the workers are up by then too.
  const settings = await program.page('settings');
  await waitFor(async () => (await invoke(settings, 'get_device_id').catch(() => null))?.ok, {
    timeoutMs: 60000,
    what: 'the back end',
  });
  program.stop = async () => {
    await program.browser?.disconnect().catch(() => {});
    if (!program.exit) child.kill('SIGTERM');
    await Promise.race([program.exited, sleep(10000)]);
    if (!program.exit) child.kill('SIGKILL');
    await program.exited;
  };
  return program;
}

/**
 * Registers before/after hooks that run one program for the enclosing suite, on a screen of
 * `screen` device pixels; the returned object gets `display`, `user` and `program` once the suite
 * starts. `display` starts the X server (Xvfb unless told), returning at least {display, stop}.
 */
export function useProgram(extraEnv = {}, { beforeLaunch, screen, display = () => startDisplay(screen) } = {}) {
  const context = {};
  before(async () => {
    context.display = await display();
    context.user = makeUser();
    await beforeLaunch?.(context);
    context.program = await launch(context.display.display, context.user, extraEnv);
  });
  after(async () => {
    await context.program?.stop();
    await context.afterStop?.();
    context.user?.cleanup();
    context.display?.stop();
  });
  return context;
}

/**
 * A `beforeLaunch` hook for useProgram: docks a system tray (trayer, top left, 200 x 32) on the
 * suite's display so the program's icon sits at about (12, 16); it goes when the suite ends.
 */
export async function startTray(ctx) {
  const trayer = spawn(
    'trayer',
    ['--edge', 'top', '--align', 'left', '--widthtype', 'pixel', '--width', '200', '--height', '32'],
    { env: { ...process.env, DISPLAY: ctx.display.display }, stdio: 'ignore' },
  );
  ctx.afterStop = async () => trayer.kill('SIGTERM');
  await sleep(1000);
}

/**
 * Opens the tray menu of the program `pid` with a click on its icon (docked by startTray) and, once
 * the menu shows, presses `keys` in it.
 */
export async function chooseInTray(display, pid, keys) {
  const shown = async () => (await xrun(display, 'xdotool', ['search', '--onlyvisible', '--pid', String(pid)]).catch(() => '')).split('\n').filter(Boolean);
  const before = new Set(await shown());
  const menuShown = async () => (await shown()).some((id) => !before.has(id));
  // A click the tray host has not passed on yet (busy machine, icon docking again) opens nothing:
  // close whatever it did open and click again until the menu shows.
  for (let attempt = 1; ; attempt += 1) {
    await xrun(display, 'xdotool', ['mousemove', '12', '16', 'click', '1']);
    try {
      await waitFor(menuShown, { timeoutMs: 6000, what: 'the tray menu' });
      break;
    } catch (error) {
      if (attempt === 5) throw error;
      await xrun(display, 'xdotool', ['key', 'Escape']);
    }
  }
  await xrun(display, 'xdotool', ['key', ...keys]);
}

/** Runs an X client (xdotool, trayer, ...) on the suite's display. */
export function xrun(display, command, args) {
  return new Promise((done, fail) => {
    const child = spawn(command, args, { env: { ...process.env, DISPLAY: display }, stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    child.stdout.on('data', (chunk) => (out += chunk));
    child.on('error', fail);
    child.on('exit', (code) => (code === 0 ? done(out) : fail(new Error(`${command} ${args.join(' ')} exited ${code}`))));
  });
}

/** Reads the program's database file under `dataHome` the way the sqlite3 shell does, without writing to it. */
export function queryDatabase(dataHome, sql) {
  const [file] = readdirSync(dataHome, { recursive: true }).filter((name) => name.endsWith('talmo.db'));
  if (!file) throw new Error('the program keeps no database under its data folder');
  return JSON.parse(execFileSync('sqlite3', ['-readonly', '-json', join(dataHome, file), sql], { encoding: 'utf8' }) || '[]');
}

/** Calls a command from `page` and settles to {ok, value} or {ok: false, error}. */
export const invoke = (page, command, args = {}) =>
  page.evaluate(
    (name, values) =>
      window.__TALMO_SHELL__.invoke(name, values).then(
        (value) => ({ ok: true, value }),
        (error) => ({ ok: false, error }),
      ),
    command,
    args,
  );

/**
 * Presses `key` in the settings window as the user would: a real key event through the X server
 * (page scripts and the DevTools protocol cannot make one), with the window focused first.
 */
export async function pressKeyInSettings(display, key) {
  for (const id of (await xrun(display, 'xdotool', ['search', '--onlyvisible', '--name', '^Talmo$'])).split('\n').filter(Boolean)) {
    if ((await xrun(display, 'xdotool', ['getwindowgeometry', id])).includes('1920x1080')) continue; // the overlay
    await xrun(display, 'xdotool', ['windowfocus', '--sync', id, 'key', key]);
    return;
  }
  throw new Error('no visible settings window');
}
