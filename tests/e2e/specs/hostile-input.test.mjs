// What pages and services hand the program may be hostile: a value nested past any sense gets a
// typed answer, a page cannot open the browser on its own, and a service that never answers does
// not hold the commands that only need the machine.
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { fakeOpener, withOnlineService } from '../lib/services.mjs';
import { invoke, pressKeyInSettings, useProgram, waitFor } from '../lib/program.mjs';

const withinMs = (promise, ms) => Promise.race([promise, sleep(ms).then(() => 'timed out')]);

/** `depth` arrays or objects one inside the other, around `inner`. */
const nested = (kind, depth, inner = '1') =>
  kind === 'array' ? '['.repeat(depth) + inner + ']'.repeat(depth) : '{"k":'.repeat(depth) + inner + '}'.repeat(depth);

// Past the bound of 64 levels, in arrays and objects, as the whole value and after other members.
const hostileJson = [
  ['arrays one past the bound', nested('array', 65)],
  ['objects one past the bound', nested('object', 65)],
  ['arrays 100,000 deep, after other members', `{"a":1,"b":[2,3],"c":${nested('array', 100000)}}`],
  ['objects 50,000 deep at the start, before other members', `[${nested('object', 50000)},1,{"a":2}]`],
];
// A service's reply is refused past 64 KiB before it is parsed: these stay under that cap, so the
// depth bound is what must answer them.
const hostileReplies = [
  hostileJson[0],
  hostileJson[1],
  ['arrays 20,000 deep, after other members', `{"a":1,"b":[2,3],"c":${nested('array', 20000)}}`],
  ['objects 10,000 deep at the start, before other members', `[${nested('object', 10000)},1,{"a":2}]`],
];

describe('hostile input', () => {
  const env = {};
  const online = withOnlineService(env);
  const context = useProgram(env, {
    beforeLaunch: async (ctx) => {
      await online(ctx);
      const bin = join(ctx.user.root, 'bin');
      ctx.opened = fakeOpener(bin);
      env.PATH = `${bin}:${process.env.PATH}`;
      // The overlay asks for the configuration at every start: this one must not end the program.
      await ctx.service.control('faults', [{ method: 'GET', path: '/api/config/app', status: 200, body: hostileJson[2][1] }]);
    },
  });
  const logText = () => {
    const folder = join(context.user.home, 'Library', 'Application Support', 'app.talmo.desktop', 'logs');
    return readdirSync(folder).map((name) => readFileSync(join(folder, name), 'utf8')).join('');
  };
  const alive = () => assert.equal(context.program.exit, null, JSON.stringify(context.program.exit));

  it('lives through a configuration nested 100,000 deep at start', async () => {
    await sleep(3000); // the overlay's request has been answered by now
    alive();
    const decks = await invoke(await context.program.page('settings'), 'list_decks');
    assert.equal(decks.ok, true, JSON.stringify(decks));
  });

  it('answers each hostile bridge message with a typed refusal', async () => {
    const overlay = await context.program.page('overlay');
    // A hand-built message on the page's own channel, as a hostile script would send it.
    const replies = await overlay.evaluate(async (texts) => {
      const bridge = await new Promise((done) => new QWebChannel(qt.webChannelTransport, (c) => done(c.objects.bridge)));
      const answers = {};
      bridge.reply.connect((id, ok, json) => (answers[id] = { ok, value: JSON.parse(json) }));
      texts.forEach((text, i) => {
        bridge.invoke(`hostile-${i}`, 'list_decks', text);
        bridge.emitEvent('pet://hostile', text);
      });
      for (let wait = 0; wait < 100 && Object.keys(answers).length < texts.length; wait++) {
        await new Promise((done) => setTimeout(done, 100));
      }
      return texts.map((_, i) => answers[`hostile-${i}`] ?? null);
    }, hostileJson.map(([, text]) => text));
    hostileJson.forEach(([name], i) => {
      assert.deepEqual(
        replies[i],
        { ok: false, value: 'invalid args for command `list_decks`: the arguments are nested too deeply' },
        name,
      );
    });
    await overlay.reload(); // its channel client was replaced above
    alive();
  });

  it('answers each hostile service reply with a typed error', async () => {
    const settings = await context.program.page('settings');
    for (const [name, body] of hostileReplies) {
      await context.service.control('faults', [{ method: 'GET', path: '/api/config/app', status: 200, body }]);
      const reply = await invoke(settings, 'fetch_app_config');
      assert.equal(reply.ok, false, name);
      assert.equal(reply.error.code, 'Network', `${name}: ${JSON.stringify(reply.error)}`);
      assert.match(reply.error.message, /bad response from config server: not JSON/, name);
    }
    await context.service.control('faults', [
      { method: 'POST', path: '/api/auth/login', status: 200, body: hostileJson[3][1] },
    ]);
    // An e-mail that breaks the line is no address: refused before anything is sent or logged.
    const forged = 'a@b.c\n2026-01-01T00:00:00.000000Z error talmo_lib: FORGED\u2028';
    const refused = await invoke(settings, 'auth_login', { email: forged, password: 'secret-pw' });
    assert.deepEqual(refused, { ok: false, error: { code: 'Auth', message: 'bad_request' } });
    // One the check lets through reaches the log: it must stay one line there.
    const email = 'a@b.c\x1b[31mFORGED\u009b';
    const login = await invoke(settings, 'auth_login', { email, password: 'secret-pw' });
    assert.equal(login.ok, false, JSON.stringify(login));
    await waitFor(() => logText().includes('FORGED'), { what: 'the login line' });
    const lines = logText().split('\n').filter((line) => line.includes('FORGED'));
    assert.equal(lines.length, 1, lines.join('\n'));
    assert.match(lines[0], / info talmo_lib::commands::auth: login: signing in a@b\.c\\u\{001B\}\[31mFORGED\\u\{009B\}$/);
    await context.service.control('faults', []);
    alive();
  });

  it('rate-gates the lines a page makes the program write: denied assets and refused navigations', async () => {
    const overlay = await context.program.page('overlay');
    await overlay.evaluate(async () => {
      const denied = Array.from({ length: 1000 }, (_, i) => `asset://localhost/etc/denied-${i}-${'x'.repeat(3000)}`);
      await Promise.all(
        denied.map(
          (src) =>
            new Promise((done) => {
              const image = new Image();
              image.onload = image.onerror = done;
              image.src = src;
            }),
        ),
      );
    });
    // The count of dropped lines is written before the next line that passes.
    await waitFor(
      async () => {
        await overlay.evaluate(() => console.error('after the denials'));
        return /dropped \d+ lines from pages/.test(logText());
      },
      { intervalMs: 300, what: 'the summary line' },
    );
    const denials = logText().split('\n').filter((line) => line.includes('asset protocol not configured'));
    assert.ok(denials.length < 1000, `${denials.length} denial lines written`);
    // At most 50 page lines pass in each one-second window, so at most 100 in a clock second.
    const perSecond = new Map();
    for (const line of denials) perSecond.set(line.slice(0, 19), (perSecond.get(line.slice(0, 19)) ?? 0) + 1);
    assert.ok(Math.max(...perSecond.values()) <= 100, JSON.stringify([...perSecond]));
    assert.ok(denials.every((line) => line.length < 5000));
  });

  it('opens the browser only once per user action, never for a page on its own', async () => {
    const settings = await context.program.page('settings');
    await invoke(settings, 'open_settings_window');
    const openMany = () =>
      settings.evaluate(() => {
        for (let i = 0; i < 50; i++) window.__TALMO_SHELL__.openUrl(`https://example.com/${i}`);
      });
    await openMany();
    await sleep(1500);
    assert.deepEqual(context.opened(), []);

    await pressKeyInSettings(context.display.display, 'shift');
    await openMany();
    await waitFor(() => context.opened().length > 0, { what: 'the one page opened' });
    await sleep(1500);
    assert.deepEqual(context.opened(), ['https://example.com/0']);
  });

  it('answers a local command while four network calls hang', async () => {
    await context.service.control('faults', [{ method: 'GET', path: '/api/config/app', hang: true }]);
    const settings = await context.program.page('settings');
    await settings.evaluate(() => {
      window.__hanging = 0;
      for (let i = 0; i < 4; i++) window.__TALMO_SHELL__.invoke('fetch_app_config').finally(() => window.__hanging++);
    });
    await sleep(1000); // all four are waiting on the service
    const decks = await withinMs(invoke(settings, 'list_decks'), 5000);
    assert.equal(decks.ok, true, JSON.stringify(decks));
    assert.equal(await settings.evaluate(() => window.__hanging), 0);
  });
});
