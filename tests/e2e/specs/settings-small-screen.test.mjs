// The settings window on screens smaller than it wants, under a window manager that frames it: a
// 1024x600 netbook screen and a 1080-high monitor at 200 %. It opens wholly on the screen, title
// bar included, and every control of its pages can be scrolled to and clicked.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { framed, inside, useMonitors, windowsNamed } from '../lib/monitors.mjs';
import { waitFor } from '../lib/program.mjs';
import { saveSettings } from '../lib/savedSettings.mjs';
import { openPage } from '../lib/settingsWindow.mjs';

const PAGES = ['pet', 'vocab', 'quiz', 'progress', 'account', 'general', 'support'];

/** The controls of the current page and the sidebar that cannot be scrolled into view and hit. */
const unreachable = (settings) =>
  settings.evaluate(() => {
    const controls = [...document.querySelectorAll('.settings-window button, .settings-window input, .settings-window select, .settings-window a[href]')];
    return controls
      .filter((control) => control.getClientRects().length > 0 && getComputedStyle(control).visibility !== 'hidden')
      .filter((control) => {
        control.scrollIntoView({ block: 'nearest', inline: 'nearest' });
        const box = control.getBoundingClientRect();
        const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
        return !(hit && (control.contains(hit) || hit.contains(control) || hit.closest('label')?.contains(control)));
      })
      .map((control) => control.outerHTML.slice(0, 120));
  });

const useSmallScreen = (monitor, env = {}) => useMonitors([{ output: 'DUMMY0', primary: true, ...monitor }], { env, helpers: [['openbox']] });

/** Waits until the window manager has framed the settings window (the one smaller than the overlay) and it lies inside `screen`. */
async function framedInside(display, screen) {
  let last = null;
  await waitFor(
    async () => {
      const [, window] = await windowsNamed(display, 'Talmo');
      if (!window) return false;
      last = await framed(display, window);
      return last.height > window.height && inside(last, screen);
    },
    { what: 'the framed settings window inside the screen', timeoutMs: 15000 },
  ).catch(() => assert.fail(`frame ${JSON.stringify(last)} not inside ${JSON.stringify(screen)}`));
}

describe('settings window on a 1024x600 screen', () => {
  const ctx = useSmallScreen({ width: 1024, height: 600 });

  it('opens wholly on the screen, its title bar included', async () => {
    await framedInside(ctx.display, { x: 0, y: 0, width: 1024, height: 600 });
  });

  it('lets every control of every page be scrolled to and clicked', async () => {
    await saveSettings(ctx.program, { hasOnboarded: true });
    const found = {};
    for (const page of PAGES) {
      await openPage(ctx.settings, page);
      await sleep(300);
      const missed = await unreachable(ctx.settings);
      if (missed.length > 0) found[page] = missed;
    }
    assert.deepEqual(found, {});
  });
});

describe('settings window on a 1080-high monitor at 200 %', () => {
  const ctx = useSmallScreen({ width: 1920, height: 1080 }, { QT_SCALE_FACTOR: '2' });

  it('opens wholly on the screen, its title bar included', async () => {
    await framedInside(ctx.display, { x: 0, y: 0, width: 1920, height: 1080 });
  });
});
