// A page loop gone wrong that calls the window commands about a thousand times a second from both
// web views cannot stall the program, under openbox with xcompmgr: another command still answers
// within a second during the flood, and once it ends the last calls are in force (a click-through
// left off takes no click far from the overlay's view).
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import { describe, it } from 'node:test';
import { invoke, useProgram, waitFor, xrun } from '../lib/program.mjs';
import { startWindowBelow } from '../lib/windowBelow.mjs';

const SAMPLES = 8;

const CLIPS = ['/image/default/sleeping.json', '/image/default/carry.json', '/image/default/eating.json', '/image/default/hungry.json'];

/**
 * What each flood calls at its `step`, [name, args] pairs: the overlay's view, shape and
 * click-through with the pet's place; the keyboard and the settings window, which the pop-up and
 * the quiz ask for as they open; the pet's real clips at a new size every call, each to be cut.
 */
const FLOODS = {
  view: (step, clips) => {
    const at = { x: step % 500, y: 400 };
    return [
      ['set_overlay_view', { x: step % 400, y: step % 300, width: 300 + (step % 200), height: 200 + (step % 100) }],
      ['set_overlay_shape', { rects: [step % 50, 0, 10, 10] }],
      ['set_cursor_passthrough', { passthrough: step % 2 === 0 }],
      ['set_native_pet', { clip: clips[0], size: 120, facingLeft: false, visible: true, path: { from: at, to: at, speed: 0, durationMs: 0 } }],
    ];
  },
  windows: (step) =>
    [0, 1].flatMap((n) => [
      ['set_overlay_key_window', { active: (step + n) % 3 !== 0 }],
      ['open_settings_window', { action: 'vocab' }],
    ]),
  clips: (step, clips) => {
    const at = { x: 200, y: 700 };
    return [['set_native_pet', { clip: clips[step % clips.length], size: 60 + (step % 300), facingLeft: step % 2 === 0, visible: true, path: { from: at, to: at, speed: 0, durationMs: 0 } }]];
  },
};

/**
 * In a page: makes the calls of `callsAt` (a FLOODS entry) without waiting for their answers,
 * every 4 ms (about a thousand calls a second), until window.__stopFlood(), which makes the calls
 * `last` and stops.
 */
function flood(callsAt, last, clips) {
  const shell = window.__TALMO_SHELL__;
  window.__floodPending = 0;
  const call = ([name, args]) => {
    window.__floodPending++;
    shell.invoke(name, args).catch(() => {}).finally(() => window.__floodPending--);
  };
  let step = 0;
  const timer = setInterval(() => callsAt(step++, clips).forEach(call), 4);
  window.__stopFlood = () => {
    clearInterval(timer);
    last.forEach(call);
  };
}

const nativePetSize = async (display) => {
  const id = (await xrun(display, 'xdotool', ['search', '--onlyvisible', '--name', '^Talmo pet$']).catch(() => '')).split('\n').find(Boolean);
  if (!id) return null;
  const shell = await xrun(display, 'xdotool', ['getwindowgeometry', '--shell', id]);
  const geometry = Object.fromEntries(shell.trim().split('\n').map((line) => line.split('=')));
  return Number(geometry.WIDTH);
};

/**
 * The floods, each from both views, and what must hold once they end: `last` are the overlay's
 * last calls (the settings window's flood ends first), `inForce` waits for them to show.
 */
const CASES = [
  {
    name: "the overlay's view, shape and click-through and the pet's place",
    flood: FLOODS.view,
    last: [
      ['set_overlay_view', { x: 120, y: 80, width: 640, height: 360 }],
      ['set_cursor_passthrough', { passthrough: false }],
    ],
    inForce: async ({ overlay, display, below }) => {
      assert.deepEqual(await overlay.evaluate(() => ({ width: window.innerWidth, height: window.innerHeight })), { width: 640, height: 360 });
      // The overlay left taking the mouse takes it only over its view: a click far from it, beside
      // the settings window, reaches the window below.
      const presses = below.presses();
      await xrun(display, 'xdotool', ['mousemove', '1700', '950', 'click', '1']);
      await waitFor(() => below.presses() > presses, { what: 'the click far from the view reaching the window below', timeoutMs: 3000 });
    },
  },
  {
    name: 'the keyboard and the settings window',
    flood: FLOODS.windows,
    last: [
      ['open_settings_window', { action: 'vocab' }],
      ['set_overlay_key_window', { active: true }],
    ],
    inForce: async ({ overlay, settings }) => {
      assert.equal(await settings.evaluate(() => document.visibilityState), 'visible');
      await waitFor(() => overlay.evaluate(() => document.hasFocus()), { what: 'the keyboard with the overlay', timeoutMs: 5000 });
    },
  },
  {
    name: "the pet's clips at changing sizes",
    flood: FLOODS.clips,
    last: [['set_native_pet', { clip: CLIPS[1], size: 150, facingLeft: false, visible: true, path: { from: { x: 200, y: 700 }, to: { x: 200, y: 700 }, speed: 0, durationMs: 0 } }]],
    inForce: async ({ display }) => {
      await waitFor(async () => (await nativePetSize(display)) === 150, { what: "the pet's window at the last size", timeoutMs: 5000 });
    },
  },
];

describe('a flood of window commands from both views', () => {
  const context = useProgram(
    {},
    {
      beforeLaunch: async (ctx) => {
        const env = { ...process.env, DISPLAY: ctx.display.display };
        const helpers = [spawn('xcompmgr', ['-n'], { env, stdio: 'ignore' }), spawn('openbox', [], { env, stdio: 'ignore' })];
        ctx.below = await startWindowBelow(ctx.display.display);
        ctx.afterStop = () => {
          helpers.forEach((helper) => helper.kill('SIGTERM'));
          ctx.below.stop();
        };
      },
    },
  );

  for (const each of CASES) {
    it(`of ${each.name} leaves another command answering within a second, and the last call in force`, async () => {
      const overlay = await context.program.page('overlay');
      const settings = await context.program.page('settings');
      await settings.waitForSelector('main[data-role]');
      assert.equal((await invoke(settings, 'list_decks')).ok, true);
      // A pet asleep asks for no view or clip of its own meanwhile.
      await invoke(overlay, 'set_pause', { paused: true });
      await overlay.evaluate(() => window.__TALMO_SHELL__.emit('app://mode-changed', { mode: 'mode2' }));
      await waitFor(async () => (await overlay.$eval('[data-testid="pet"]', (pet) => pet.dataset.phase)) === 'sleeping', { what: 'a sleeping pet' });

      // The floods' functions reach the pages as text.
      const start = (last) => `(${flood})(${each.flood}, ${JSON.stringify(last)}, ${JSON.stringify(CLIPS)})`;
      await overlay.evaluate(start(each.last));
      await settings.evaluate(start([]));
      const waits = [];
      try {
        // A count of answers, not a time: on a busy machine each takes longer to ask for.
        for (let sample = 0; sample < SAMPLES; sample++) {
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
        await settings.evaluate(() => window.__stopFlood());
        await overlay.evaluate(() => window.__stopFlood());
      }
      const pending = await overlay.evaluate(() => window.__floodPending);
      assert.ok(waits.every((ms) => typeof ms === 'number' && ms < 1000), `list_decks answered within a second during the flood: ${waits} ms`);

      // Every call is answered soon after, with the overlay's last calls in force.
      await waitFor(async () => (await overlay.evaluate(() => window.__floodPending)) === 0 && (await settings.evaluate(() => window.__floodPending)) === 0, {
        what: `the ${pending} calls still pending answered`,
        timeoutMs: 5000,
      });
      await each.inForce({ overlay, settings, display: context.display.display, below: context.below });
    });
  }
});
