import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { invoke, startTray, useProgram, waitFor, xrun } from '../lib/program.mjs';

/** Counts mousedown events the page receives from now on. */
const countClicks = (page) =>
  page.evaluate(() => {
    window.__clicks = 0;
    document.addEventListener('mousedown', () => window.__clicks++, true);
  });
const clicks = (page) => page.evaluate(() => window.__clicks);

describe('window services', () => {
  // Under a compositor, as most desktops run: without one the overlay is cut to what its page draws,
  // and a click on its empty corner reaches the desktop whatever the click-through says.
  const context = useProgram(
    {},
    {
      beforeLaunch: (ctx) => {
        const compositor = spawn('xcompmgr', ['-n'], { env: { ...process.env, DISPLAY: ctx.display.display }, stdio: 'ignore' });
        ctx.afterStop = () => compositor.kill('SIGTERM');
      },
    },
  );
  const xdotool = (...args) => xrun(context.display.display, 'xdotool', args);

  it('covers the screen with the overlay and answers the screen size', async () => {
    const overlay = await context.program.page('overlay');
    // The window covers the screen; its web view may show only the pet's part of it.
    const windows = [];
    for (const id of (await xdotool('search', '--name', '^Talmo$')).split('\n').filter(Boolean)) {
      windows.push(await xdotool('getwindowgeometry', id));
    }
    assert.ok(
      windows.some((geometry) => geometry.includes('Position: 0,0') && geometry.includes('Geometry: 1920x1080')),
      windows.join('\n'),
    );
    const reply = await invoke(overlay, 'get_screen_size');
    assert.deepEqual(reply.value, {
      width: 1920,
      height: 1080,
      menu_bar_height: 0,
      primary_offset_x: 0,
      primary_offset_y: 0,
      primary_width: 1920,
      primary_height: 1080,
    });
  });

  it('logs the start-up probe lines in their order', async () => {
    await waitFor(() => context.program.stdout.includes('T+3000ms'), { timeoutMs: 15000, what: 'second probe' });
    const probes = context.program.stdout
      .split('\n')
      .filter((line) => / talmo_lib(::\w+)*: \[PROBE\]/.test(line))
      // Said after every show of a window, not once at start-up.
      .filter((line) => !line.includes('[PROBE] window placed'))
      .map((line) => line.slice(line.indexOf('[PROBE]')));
    assert.deepEqual(
      probes.map((line) => line.split(/[:=]/)[0]),
      [
        '[PROBE] configure_overlay_window',
        '[PROBE] geometry',
        '[PROBE] configure_overlay_window done',
        '[PROBE] settings window created',
        '[PROBE] T+1000ms',
        '[PROBE] T+3000ms',
      ],
    );
    assert.equal(probes[1], '[PROBE] geometry: 1920x1080 (FALLBACK?) origin=(0,0)');
    assert.match(probes[5], /monitors=1 overlay_visible=true settings_visible=true$/);
  });

  it('switches click-through live: a click reaches the window below only while it is on', async () => {
    const overlay = await context.program.page('overlay');
    const settings = await context.program.page('settings');
    await countClicks(overlay);
    await countClicks(settings);
    // Xvfb runs no window manager to keep the overlay on top: raise it over the centred settings
    // window by hand.
    for (const id of (await xdotool('search', '--name', '^Talmo$')).split('\n').filter(Boolean)) {
      if ((await xdotool('getwindowgeometry', id)).includes('1920x1080')) await xdotool('windowraise', id);
    }
    await xdotool('mousemove', '960', '540', 'click', '1');
    await waitFor(async () => (await clicks(settings)) === 1, { what: 'click on settings' });
    assert.equal(await clicks(overlay), 0);

    assert.deepEqual(await invoke(overlay, 'set_cursor_passthrough', { passthrough: false }), { ok: true, value: null });
    // Only the overlay's web view sees the click: aim at a corner of it away from the pet.
    const aim = await overlay.evaluate(() => {
      const pet = document.querySelector('[data-testid="pet"]');
      const origin = { x: Number(pet?.dataset.viewX ?? 0), y: Number(pet?.dataset.viewY ?? 0) };
      const box = pet?.getBoundingClientRect() ?? { left: 0, top: 0 };
      const x = box.left > innerWidth / 2 ? 10 : innerWidth - 10;
      const y = box.top > innerHeight / 2 ? 10 : innerHeight - 10;
      return [origin.x + x, origin.y + y];
    });
    await xdotool('mousemove', String(aim[0]), String(aim[1]), 'click', '1');
    await waitFor(async () => (await clicks(overlay)) === 1, { what: 'click on overlay' });
    assert.equal(await clicks(settings), 1);

    await invoke(overlay, 'set_cursor_passthrough', { passthrough: true });
    await xdotool('mousemove', '960', '540', 'click', '1');
    await waitFor(async () => (await clicks(settings)) === 2, { what: 'second click on settings' });
    assert.equal(await clicks(overlay), 1);
  });

  it('keeps the start-up pet position until a page listens for it', async () => {
    // The settings page never listens for it, so the saved default position waits there.
    const settings = await context.program.page('settings');
    const restored = await settings.evaluate(
      () => new Promise((resolve) => window.__TALMO_SHELL__.listen('pet://position-restore', (m) => resolve(m))),
    );
    assert.deepEqual(restored, { event: 'pet://position-restore', payload: { x: 100, y: 100 } });
  });

  it('reports the cursor to the overlay in its own coordinates', async () => {
    const overlay = await context.program.page('overlay');
    await overlay.evaluate(() => {
      window.__mouse = [];
      window.__TALMO_SHELL__.listen('app://global-mouse', (message) => window.__mouse.push(message.payload));
    });
    // An absolute xdotool move warps the pointer, which raises no device motion; the last step
    // moves it as a hand does, relatively.
    await xdotool('mousemove', '310', '210');
    await xdotool('mousemove_relative', '--', '-10', '-10');
    const seen = await waitFor(() => overlay.evaluate(() => window.__mouse.find((p) => p.x === 300 && p.y === 200)), {
      what: 'global mouse event',
    });
    assert.deepEqual(Object.keys(seen), ['x', 'y']);
    const count = await overlay.evaluate(() => window.__mouse.length);
    await sleep(300);
    assert.equal(await overlay.evaluate(() => window.__mouse.length), count, 'a resting cursor sends nothing');
  });

  it('opens the settings window and tells both windows which screen to show', async () => {
    const overlay = await context.program.page('overlay');
    const settings = await context.program.page('settings');
    for (const page of [overlay, settings]) {
      await page.evaluate(() => {
        window.__open = [];
        window.__TALMO_SHELL__.listen('settings://open-vocab', (message) => window.__open.push(message.payload));
      });
    }
    assert.deepEqual(await invoke(overlay, 'open_settings_window', { action: 'import_csv' }), { ok: true, value: null });
    await invoke(overlay, 'open_settings_window');
    for (const page of [overlay, settings]) {
      await waitFor(async () => (await page.evaluate(() => window.__open.length)) === 2, { what: 'open-vocab events' });
      assert.deepEqual(await page.evaluate(() => window.__open), [{ action: 'import_csv' }, { action: 'vocab' }]);
    }
    assert.equal(await settings.evaluate(() => document.visibilityState), 'visible');
  });

  it('switches autostart on, off and on again through an XDG autostart entry', async () => {
    const settings = await context.program.page('settings');
    const entry = join(context.user.configHome, 'autostart', 'app.talmo.desktop.desktop');
    assert.deepEqual(await invoke(settings, 'get_autostart'), { ok: true, value: false });
    for (const enabled of [true, false, true]) {
      assert.deepEqual(await invoke(settings, 'set_autostart', { enabled }), { ok: true, value: null });
      assert.deepEqual(await invoke(settings, 'get_autostart'), { ok: true, value: enabled });
      assert.equal(existsSync(entry), enabled);
    }
    assert.match(readFileSync(entry, 'utf8'), /^Exec=".*\/talmo"$/m);
    await invoke(settings, 'set_autostart', { enabled: false });
    const again = await invoke(settings, 'set_autostart', { enabled: false });
    assert.equal(again.error.code, 'AutostartError');
  });

  it('delivers an event emitted by one window to both, the sender included', async () => {
    const overlay = await context.program.page('overlay');
    const settings = await context.program.page('settings');
    for (const page of [overlay, settings]) {
      await page.evaluate(() => {
        window.__heard = [];
        window.__TALMO_SHELL__.listen('app://petsize-changed', (message) => window.__heard.push(message));
      });
    }
    await settings.evaluate(() => window.__TALMO_SHELL__.emit('app://petsize-changed', { size: 'large' }));
    for (const page of [overlay, settings]) {
      const heard = await waitFor(() => page.evaluate(() => window.__heard[0]), { what: 'event' });
      assert.deepEqual(heard, { event: 'app://petsize-changed', payload: { size: 'large' } });
    }
  });

  it('writes a page line into the log as one escaped warn line', async () => {
    const settings = await context.program.page('settings');
    await invoke(settings, 'log_frontend', { message: 'hello\n2026-01-01T00:00:00Z error talmo_lib: forged' });
    await waitFor(() => context.program.stdout.includes('[FRONTEND] hello'), { what: 'frontend line' });
    const line = context.program.stdout.split('\n').find((l) => l.includes('[FRONTEND] hello'));
    assert.match(line, /talmo_lib::commands::pet: \[FRONTEND\] hello\\n2026-01-01T00:00:00Z error talmo_lib: forged$/);
  });

  it('answers a stable device id that is not the raw machine id', async () => {
    const settings = await context.program.page('settings');
    const first = await invoke(settings, 'get_device_id');
    const second = await invoke(settings, 'get_device_id');
    assert.match(first.value, /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/);
    assert.equal(second.value, first.value);
    if (existsSync('/etc/machine-id')) {
      const raw = readFileSync('/etc/machine-id', 'utf8').trim();
      assert.ok(!first.value.replaceAll('-', '').includes(raw));
    }
  });
});

describe('tray', () => {
  const context = useProgram({}, { beforeLaunch: startTray });

  it('quits from the tray menu with status 0', async () => {
    const xdotool = (...args) => xrun(context.display.display, 'xdotool', args);
    await sleep(1000); // the icon docks once the program has built its tray
    await xdotool('mousemove', '12', '16', 'click', '1');
    await sleep(500);
    await xdotool('key', 'Up', 'Return');
    const exit = await Promise.race([context.program.exited, sleep(10000).then(() => null)]);
    assert.deepEqual(exit, { code: 0, signal: null });
  });
});
