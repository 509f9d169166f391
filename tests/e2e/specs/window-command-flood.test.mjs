// A page loop gone wrong that calls the window commands about a thousand times a second from both
// web views cannot stall the program, under openbox with xcompmgr: another command still answers
// within a second during the flood, and once it ends the last call's view of the overlay is in force.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import { describe, it } from 'node:test';
import { invoke, useProgram, waitFor } from '../lib/program.mjs';

const FLOOD_MS = 5000;

/**
 * In a page: calls the four window commands without waiting for their answers, `perTick` of each
 * every 4 ms (about a thousand calls a second), until window.__stopFlood(); the last overlay view asked for is `last`.
 */
function flood(perTick, last) {
  const shell = window.__TALMO_SHELL__;
  window.__floodPending = 0;
  const call = (name, args) => {
    window.__floodPending++;
    shell.invoke(name, args).catch(() => {}).finally(() => window.__floodPending--);
  };
  let step = 0;
  const timer = setInterval(() => {
    for (let i = 0; i < perTick; i++, step++) {
      call('set_overlay_view', { x: step % 400, y: step % 300, width: 300 + (step % 200), height: 200 + (step % 100) });
      call('set_overlay_shape', { rects: [step % 50, 0, 10, 10] });
      call('set_cursor_passthrough', { passthrough: step % 2 === 0 });
      const at = { x: step % 500, y: 400 };
      call('set_native_pet', { clip: '/image/default/sleeping.json', size: 120, facingLeft: false, visible: true, path: { from: at, to: at, speed: 0, durationMs: 0 } });
    }
  }, 4);
  window.__stopFlood = () => {
    clearInterval(timer);
    call('set_overlay_view', last);
  };
}

describe('a flood of window commands from both views', () => {
  const context = useProgram(
    {},
    {
      beforeLaunch: async (ctx) => {
        const env = { ...process.env, DISPLAY: ctx.display.display };
        const helpers = [spawn('xcompmgr', ['-n'], { env, stdio: 'ignore' }), spawn('openbox', [], { env, stdio: 'ignore' })];
        ctx.afterStop = () => helpers.forEach((helper) => helper.kill('SIGTERM'));
      },
    },
  );

  it('leaves another command answering within a second, and the last call in force', async () => {
    const overlay = await context.program.page('overlay');
    const settings = await context.program.page('settings');
    await settings.waitForSelector('main[data-role]');
    assert.equal((await invoke(settings, 'list_decks')).ok, true);
    // A pet asleep asks for no view of its own meanwhile.
    await invoke(overlay, 'set_pause', { paused: true });
    await overlay.evaluate(() => window.__TALMO_SHELL__.emit('app://mode-changed', { mode: 'mode2' }));
    await waitFor(async () => (await overlay.$eval('[data-testid="pet"]', (pet) => pet.dataset.phase)) === 'sleeping', { what: 'a sleeping pet' });

    const last = { x: 120, y: 80, width: 640, height: 360 };
    await overlay.evaluate(flood, 1, last);
    await settings.evaluate(flood, 1, { x: 0, y: 0, width: 500, height: 300 });
    const waits = [];
    try {
      const started = Date.now();
      while (Date.now() - started < FLOOD_MS) {
        await sleep(500);
        waits.push(
          await settings.evaluate(async (limitMs) => {
            const asked = performance.now();
            const late = new Promise((settle) => setTimeout(settle, limitMs, 'late'));
            const reply = await Promise.race([window.__TALMO_SHELL__.invoke('list_decks', {}), late]);
            if (reply === 'late') return `over ${limitMs}`;
            if (!Array.isArray(reply)) throw new Error(`list_decks answered ${JSON.stringify(reply)}`);
            return Math.round(performance.now() - asked);
          }, 3000),
        );
      }
    } finally {
      // The settings window's flood ends first: the overlay's last view is the last call.
      await settings.evaluate(() => window.__stopFlood());
      await overlay.evaluate(() => window.__stopFlood());
    }
    const pending = await overlay.evaluate(() => window.__floodPending);
    assert.ok(waits.length >= 5 && waits.every((ms) => typeof ms === 'number' && ms < 1000), `list_decks answered within a second during the flood: ${waits} ms`);

    // Every call is answered soon after, with the overlay's last view in force.
    await waitFor(async () => (await overlay.evaluate(() => window.__floodPending)) === 0 && (await settings.evaluate(() => window.__floodPending)) === 0, {
      what: `the ${pending} calls still pending answered`,
      timeoutMs: 5000,
    });
    const view = await overlay.evaluate(() => ({ width: window.innerWidth, height: window.innerHeight }));
    assert.deepEqual(view, { width: last.width, height: last.height });
  });
});
