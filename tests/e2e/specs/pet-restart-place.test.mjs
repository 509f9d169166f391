// A paused pet asleep in mode 2, dragged to a spot of the user's choosing while a card is due, is
// found asleep on that spot after the program restarts, from the tray's Quit and from SIGTERM: it
// does not wake, drop to the bottom or walk to a corner.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { after, before, describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { moveAsHand, petBox, pressPet } from '../lib/overlayPet.mjs';
import { invoke, launch, makeUser, startDisplay, startTray, waitFor, xrun } from '../lib/program.mjs';
import { saveSettings } from '../lib/savedSettings.mjs';

const phase = (overlay) => overlay.$eval('[data-testid="pet"]', (pet) => pet.dataset.phase);

describe('a paused sleeping pet across restarts', () => {
  const ctx = {};
  let program = null;
  let spot = null;
  const xdotool = (...args) => xrun(ctx.display.display, 'xdotool', args);

  before(async () => {
    ctx.display = await startDisplay();
    ctx.user = makeUser();
    const compositor = spawn('xcompmgr', ['-n'], { env: { ...process.env, DISPLAY: ctx.display.display }, stdio: 'ignore' });
    await startTray(ctx);
    const stopTray = ctx.afterStop;
    ctx.afterStop = () => {
      compositor.kill('SIGTERM');
      return stopTray();
    };
    program = await launch(ctx.display.display, ctx.user);
    const added = await invoke(await program.page('settings'), 'add_vocab', { deckId: 6, word: 'lantern', meaning: 'đèn lồng' });
    assert.equal(added.ok, true, JSON.stringify(added));
    await saveSettings(program, { petMode: 'mode2', hasOnboarded: true });
  });
  after(async () => {
    await program?.stop();
    await ctx.afterStop?.();
    ctx.user?.cleanup();
    ctx.display?.stop();
  });

  /** The pet stands still on `spot`, asleep, for a few seconds once the page has placed it. */
  async function sleepsOnSpot(overlay) {
    let last = null;
    await waitFor(
      async () => {
        const box = await petBox(overlay);
        const still = last !== null && box.x === last.x && box.y === last.y;
        last = box;
        return still;
      },
      { what: 'the pet standing still', intervalMs: 300 },
    );
    for (let sample = 0; sample < 12; sample++) {
      const box = await petBox(overlay);
      assert.deepEqual({ x: Math.round(box.x), y: Math.round(box.y), phase: await phase(overlay) }, { ...spot, phase: 'sleeping' });
      await sleep(250);
    }
  }

  it('stays asleep where it was dragged and saved', async () => {
    const overlay = await program.page('overlay');
    assert.equal((await invoke(overlay, 'set_pause', { paused: true })).ok, true);
    await waitFor(async () => (await phase(overlay)) === 'sleeping', { what: 'a sleeping pet' });
    const box = await petBox(overlay);
    const start = [Math.round(box.x + box.width / 2), Math.round(box.y + box.height / 2)];
    await pressPet(ctx.display.display, overlay, start);
    // Towards the screen's middle from wherever it went to sleep.
    const [dx, dy] = [box.x < 960 ? 40 : -40, box.y < 540 ? 25 : -25];
    for (let step = 1; step <= 10; step++) await xdotool('mousemove', String(start[0] + dx * step), String(start[1] + dy * step));
    await xdotool('mouseup', '1');
    spot = { x: Math.round(box.x) + 10 * dx, y: Math.round(box.y) + 10 * dy };
    await waitFor(
      async () => {
        const saved = await invoke(overlay, 'get_pet_state');
        return saved.value?.position_x === spot.x && saved.value?.position_y === spot.y;
      },
      { what: `the position ${JSON.stringify(spot)} saved` },
    );
    await sleepsOnSpot(overlay);
  });

  it('is found there asleep after Quit from the tray', async () => {
    await program.browser.disconnect();
    // Straight from the dragged pet to the tray icon: the overlay hears from the shell that the
    // pointer left the pet and lets the click through; the icon's menu opens under the pointer.
    await moveAsHand(ctx.display.display, [12, 16]);
    await sleep(300);
    await xdotool('click', '1');
    await sleep(500);
    await xdotool('key', 'Up', 'Return');
    assert.deepEqual(await Promise.race([program.exited, sleep(10000).then(() => 'still running')]), { code: 0, signal: null });
    program = await launch(ctx.display.display, ctx.user);
    await sleepsOnSpot(await program.page('overlay'));
  });

  it('is found there asleep after SIGTERM', async () => {
    await program.browser.disconnect();
    program.child.kill('SIGTERM');
    assert.deepEqual(await Promise.race([program.exited, sleep(10000).then(() => 'still running')]), { code: 0, signal: null });
    program = await launch(ctx.display.display, ctx.user);
    await sleepsOnSpot(await program.page('overlay'));
  });
});
