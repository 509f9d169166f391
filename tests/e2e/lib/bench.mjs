// What the benches share: the floor programs' build, folders, the launch environment, the wait for both pages, a Chrome
// trace, a compositor, the median and the end of a process tree.
import { execFileSync, spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import puppeteer from 'puppeteer-core';
import { processTree } from './proc.mjs';
import { freePort } from './program.mjs';

const floorSource = join(import.meta.dirname, '../bench/floor');

/** Builds the Qt WebEngine floor programs (bench/floor) and returns the path of `target`. */
export function buildFloor(target) {
  // One build folder per source tree: a CMake cache refuses a second source folder.
  const build = join(tmpdir(), `talmo-bench-floor-${createHash('sha256').update(floorSource).digest('hex').slice(0, 12)}`);
  execFileSync('cmake', ['-S', floorSource, '-B', build, '-G', 'Ninja', '-DCMAKE_BUILD_TYPE=Release'], { stdio: 'ignore' });
  execFileSync('cmake', ['--build', build], { stdio: 'ignore' });
  return join(build, target);
}

/** HOME and XDG folders kept for all runs of one program, so only its first run is a first start. */
export function makeFolders(root) {
  const folders = { HOME: 'home', XDG_DATA_HOME: 'data', XDG_CONFIG_HOME: 'config', XDG_CACHE_HOME: 'cache', XDG_RUNTIME_DIR: 'run' };
  for (const [name, folder] of Object.entries(folders)) {
    folders[name] = join(root, folder);
    mkdirSync(folders[name], { recursive: true, mode: 0o700 });
  }
  return folders;
}

async function bothPagesShown(browser) {
  const pages = await browser.pages();
  if (pages.length < 2) return false;
  const shown = await Promise.all(
    pages.map((page) => page.evaluate(() => document.querySelector('main[data-role]') !== null).catch(() => false)),
  );
  return shown.filter(Boolean).length >= 2;
}

/**
 * Starts `command` with `args` under `display` with a DevTools endpoint and waits (30 s at most) until
 * both of its pages show main[data-role]. Resolves to the child, the connected browser (null if it
 * never answered) and the milliseconds from the start until both pages showed (null if they did not).
 */
export async function startAndWaitForPages([command, ...args], folders, display, chromiumFlags = '--disable-gpu') {
  const port = await freePort();
  const started = performance.now();
  const child = spawn(command, args, {
    stdio: 'ignore',
    env: { PATH: process.env.PATH, DISPLAY: display, ...folders, QT_QPA_PLATFORM: 'xcb', NO_COLOR: '1',
      QTWEBENGINE_DISABLE_SANDBOX: '1', QTWEBENGINE_CHROMIUM_FLAGS: chromiumFlags,
      QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}` },
  });
  let browser = null;
  while (performance.now() - started < 30000) {
    try {
      browser ??= await puppeteer.connect({ browserURL: `http://127.0.0.1:${port}`, defaultViewport: null });
      if (await bothPagesShown(browser)) return { child, browser, readyMs: performance.now() - started };
    } catch {
      // not listening yet, or a page is still navigating
    }
    await sleep(10);
  }
  return { child, browser, readyMs: null };
}

/**
 * Starts a Chrome trace of `categories` over the CDP `session`; resolves to a function that ends it
 * and resolves to its events.
 */
export async function startTrace(session, categories) {
  const events = [];
  session.on('Tracing.dataCollected', ({ value }) => events.push(...value));
  await session.send('Tracing.start', { traceConfig: { includedCategories: categories }, transferMode: 'ReportEvents' });
  return async () => {
    const complete = new Promise((resolve) => session.once('Tracing.tracingComplete', resolve));
    await session.send('Tracing.end');
    await complete;
    return events;
  };
}

/** Starts xcompmgr on `display`, as a desktop with a compositor has; the caller ends it. */
export const startCompositor = (display) =>
  spawn('xcompmgr', ['-n'], { stdio: 'ignore', env: { ...process.env, DISPLAY: display } });

/** The middle of `values`, or the mean of the two middle ones. */
export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

/** Disconnects and ends the program's whole process tree: politely first, then by force. */
export async function stopProgram({ child, browser }) {
  browser?.disconnect();
  const members = processTree(child.pid).reverse();
  for (const pid of members) try { process.kill(pid, 'SIGTERM'); } catch { /* gone */ }
  await sleep(1500);
  for (const pid of members) try { process.kill(pid, 'SIGKILL'); } catch { /* gone */ }
}
