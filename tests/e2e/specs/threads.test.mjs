// Commands that need the UI thread hold no worker, replies reach only the page load that asked,
// and Quit ends the program promptly whatever is in flight.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { invoke, startTray, useProgram, waitFor, xrun } from '../lib/program.mjs';

const withinMs = (promise, ms) => Promise.race([promise, sleep(ms).then(() => 'timed out')]);

describe('UI-thread work and Quit', () => {
  const context = useProgram({}, { beforeLaunch: startTray });
  const xdotool = (...args) => xrun(context.display.display, 'xdotool', args);
  const saveDialogs = async () =>
    (await xdotool('search', '--onlyvisible', '--name', '^Save As$').catch(() => '')).split('\n').filter(Boolean);
  /** Clicks the dialog's Cancel button, at its lower right corner. */
  const cancel = async (dialog) => {
    const geometry = await xdotool('getwindowgeometry', '--shell', dialog);
    const value = (name) => Number(geometry.match(new RegExp(`${name}=(\\d+)`))[1]);
    await xdotool('windowraise', dialog);
    await xdotool('mousemove', String(value('X') + value('WIDTH') - 50), String(value('Y') + value('HEIGHT') - 24), 'click', '1');
  };
  /** Starts a save from `page`; its outcome lands in window.__saves[key]. */
  const startSave = (page, key) =>
    page.evaluate((name) => {
      window.__saves ??= {};
      window.__saves[name] = 'pending';
      window.__TALMO_SHELL__
        .invoke('save_text_file', { suggestedName: `${name}.txt`, contents: 'x' })
        .then((value) => (window.__saves[name] = value), (error) => (window.__saves[name] = error));
    }, key);
  const saveOutcome = (page, key) => page.evaluate((name) => window.__saves[name], key);

  it('opens one save dialog per window, refuses a second, and answers other commands meanwhile', async () => {
    const settings = await context.program.page('settings');
    const overlay = await context.program.page('overlay');
    await startSave(settings, 'a');
    await startSave(overlay, 'b');
    const dialogs = await waitFor(async () => ((await saveDialogs()).length === 2 ? saveDialogs() : null), {
      what: 'one save dialog per window',
    });
    for (let i = 0; i < 20; i++) await startSave(settings, `again-${i}`);
    await waitFor(async () => (await saveOutcome(settings, 'again-19')) !== 'pending', { what: 'the refusals' });
    for (let i = 0; i < 20; i++) {
      assert.deepEqual(await saveOutcome(settings, `again-${i}`), {
        code: 'WindowError',
        message: 'Window error: a save dialog is already open in this window',
      });
    }
    assert.equal((await saveDialogs()).length, 2);

    const pet = await withinMs(invoke(settings, 'get_pet_state'), 10000);
    assert.equal(pet.ok, true, JSON.stringify(pet));
    assert.deepEqual(await withinMs(invoke(overlay, 'set_cursor_passthrough', { passthrough: true }), 10000), {
      ok: true,
      value: null,
    });

    for (const dialog of dialogs) await cancel(dialog);
    await waitFor(async () => (await saveOutcome(settings, 'a')) !== 'pending', { what: 'save a' });
    await waitFor(async () => (await saveOutcome(overlay, 'b')) !== 'pending', { what: 'save b' });
    assert.equal(await saveOutcome(settings, 'a'), null);
    assert.equal(await saveOutcome(overlay, 'b'), null);
  });

  it('drops a reply owed to the page load before a reload', async () => {
    let settings = await context.program.page('settings');
    await startSave(settings, 'old');
    const [oldDialog] = await waitFor(async () => ((await saveDialogs()).length === 1 ? saveDialogs() : null), {
      what: 'the old page dialog',
    });
    await settings.reload();
    settings = await context.program.page('settings');
    await cancel(oldDialog);
    await waitFor(async () => (await saveDialogs()).length === 0, { what: 'the old dialog to close' });
    // The reloaded page's first call, as the old one's was: the old reply must not settle it.
    await startSave(settings, 'new');
    const [newDialog] = await waitFor(async () => ((await saveDialogs()).length === 1 ? saveDialogs() : null), {
      what: 'the new page dialog',
    });
    for (let i = 0; i < 3; i++) await invoke(settings, 'get_screen_size'); // behind the old reply
    assert.equal(await saveOutcome(settings, 'new'), 'pending');

    await cancel(newDialog);
    await waitFor(async () => (await saveOutcome(settings, 'new')) !== 'pending', { what: 'the new save' });
    assert.equal(await saveOutcome(settings, 'new'), null);
  });

  it('quits from the tray within 2 s while the overlay loops a window command', async () => {
    const overlay = await context.program.page('overlay');
    await overlay.evaluate(() => {
      window.__passthroughCalls = 0;
      for (let loop = 0; loop < 8; loop++) {
        (async () => {
          for (;;) {
            await window.__TALMO_SHELL__.invoke('set_cursor_passthrough', { passthrough: true });
            window.__passthroughCalls++;
          }
        })();
      }
    });
    await waitFor(async () => (await overlay.evaluate(() => window.__passthroughCalls)) > 200, {
      what: 'the command loop',
    });
    await xdotool('mousemove', '12', '16', 'click', '1');
    await sleep(500); // the menu opens under the pointer
    await xdotool('key', 'Up', 'Return');
    assert.deepEqual(await withinMs(context.program.exited, 2000), { code: 0, signal: null });
  });
});
