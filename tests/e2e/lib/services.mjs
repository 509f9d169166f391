// The outside world of an end-to-end run: the test web service on loopback, a private Secret
// Service (D-Bus session with an unlocked gnome-keyring) and a "browser" that follows redirects.
import { spawn } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';

const repoRoot = resolve(import.meta.dirname, '../../..');
export const fakeServicePath = process.env.TALMO_FAKE_SERVICE_BIN ?? join(repoRoot, 'build/talmo_fake_service');

/** Starts the test web service; `url` is its base address, `stop()` ends it. */
export async function startFakeService() {
  const child = spawn(fakeServicePath, [], { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = createInterface({ input: child.stdout });
  const port = await new Promise((done, fail) => {
    child.once('exit', (code) => fail(new Error(`test web service ended: ${code}`)));
    lines.on('line', (line) => {
      const match = /^listening (\d+)$/.exec(line);
      if (match) done(Number(match[1]));
    });
  });
  const url = `http://127.0.0.1:${port}`;
  const control = async (path, body) => {
    const reply = await fetch(`${url}/__control/${path}`, {
      method: body === undefined ? 'GET' : 'POST',
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    return reply.json();
  };
  return {
    url,
    control,
    requests: () => control('requests'),
    stop: () =>
      new Promise((done) => {
        child.once('exit', done);
        child.stdin.end();
      }),
  };
}

/** A private session bus with an unlocked login keyring for `home`; `env` goes to the program. */
export async function startKeyring(home) {
  const bus = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'], { stdio: ['ignore', 'pipe', 'ignore'] });
  const address = await new Promise((done) => createInterface({ input: bus.stdout }).once('line', done));
  const env = { ...process.env, HOME: home, DBUS_SESSION_BUS_ADDRESS: address };
  await new Promise((done, fail) => {
    const keyring = spawn('gnome-keyring-daemon', ['--unlock', '--components=secrets'], { env, stdio: ['pipe', 'ignore', 'ignore'] });
    keyring.on('exit', (code) => (code === 0 ? done() : fail(new Error(`gnome-keyring-daemon exited ${code}`))));
    keyring.stdin.end('pw');
  });
  return { env: { DBUS_SESSION_BUS_ADDRESS: address }, stop: () => bus.kill('SIGTERM') };
}

/**
 * A `beforeLaunch` hook for useProgram: the test web service with `users` registered and a private
 * keyring, both on the suite's context as `service` and `keyring` and stopped once the program is.
 * The program's variables go into `env`, with `extraEnv(ctx)` for what a suite adds.
 */
export function withOnlineService(env, { users = [], extraEnv = () => ({}) } = {}) {
  return async (ctx) => {
    ctx.service = await startFakeService();
    ctx.keyring = await startKeyring(ctx.user.home);
    ctx.afterStop = async () => {
      ctx.keyring.stop();
      await ctx.service.stop();
    };
    Object.assign(env, ctx.keyring.env, { TALMO_API_BASE_URL: ctx.service.url }, extraEnv(ctx));
    for (const user of users) await ctx.service.control('users', user);
  };
}

/** A folder's `xdg-open` that only records each address it is given; read them back with the answer. */
export function fakeOpener(folder) {
  mkdirSync(folder, { recursive: true });
  const log = join(folder, 'opened.txt');
  writeFileSync(join(folder, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$1" >> '${log}'\n`);
  chmodSync(join(folder, 'xdg-open'), 0o755);
  return () => (existsSync(log) ? readFileSync(log, 'utf8').split('\n').filter(Boolean) : []);
}

/**
 * A folder holding an `xdg-open` that plays the system browser: handed a local page, it reads the
 * address the page leads to; it fetches the URL and follows every redirect, as a browser would,
 * without showing anything. Put it first on PATH.
 */
export function fakeBrowserFolder(root) {
  const folder = join(root, 'browser-bin');
  mkdirSync(folder, { recursive: true });
  const opener = join(folder, 'xdg-open');
  writeFileSync(
    opener,
    [
      '#!/bin/sh',
      'u="$1"',
      'case "$u" in file://*)',
      '  page="${u#file://}"',
      `  u=$(sed -n 's/.*<a id="go" href="\\([^"]*\\)".*/\\1/p' "$page" | sed 's/&quot;/"/g; s/&lt;/</g; s/&gt;/>/g; s/&amp;/\\&/g');;`,
      'esac',
      'curl -s -L -o /dev/null --max-time 20 "$u" &',
      '',
    ].join('\n'),
  );
  chmodSync(opener, 0o755);
  return folder;
}
