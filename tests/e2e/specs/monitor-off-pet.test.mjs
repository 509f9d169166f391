// The monitor holding the walking pet turned off at twice the scale: X moves the monitor left to the
// desktop's corner, the page pulls its pet onto it, and the shell's pet window follows to where the
// page has the pet, so that it can be seen and clicked there.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { useMonitors, windowsNamed } from '../lib/monitors.mjs';
import { deviceRatio, pagePetPlace } from '../lib/overlayPet.mjs';
import { invoke, waitFor } from '../lib/program.mjs';

const screenSize = async (page) => (await invoke(page, 'get_screen_size')).value;

/** The page's pet and the shell's pet window, in X pixels, once they stand within a step of each other. */
async function petWindowWithPage(ctx, what) {
  const ratio = await deviceRatio(ctx.overlay);
  let last = null;
  return waitFor(
    async () => {
      const [own] = await windowsNamed(ctx.display, 'Talmo pet');
      const page = await pagePetPlace(ctx.overlay);
      last = { own, page: page && { x: page.x * ratio, y: page.y * ratio } };
      // A walking pet moves 80 px a second: the two reads lie a few pixels apart.
      return own && page && Math.abs(own.x - last.page.x) <= 8 * ratio && Math.abs(own.y - last.page.y) <= 8 * ratio ? last : null;
    },
    { what, timeoutMs: 10000 },
  ).catch(() => assert.fail(`${what}: the pet window ${JSON.stringify(last?.own)}, the page's pet ${JSON.stringify(last?.page)}`));
}

describe('the monitor holding the pet turned off at twice the scale', () => {
  // The primary on the right; the left one made primary, the pet walks over to it.
  const ctx = useMonitors(
    [
      { output: 'DUMMY0', width: 1920, height: 1080 },
      { output: 'DUMMY1', width: 2560, height: 1440, x: 1920, primary: true },
    ],
    { env: { QT_SCALE_FACTOR: '2' }, helpers: [['xcompmgr', '-n'], ['openbox']] },
  );

  it('brings the pet window to where the page has the pet', async () => {
    await ctx.screen.set({ output: 'DUMMY0', width: 1920, height: 1080, primary: true });
    await waitFor(async () => (await screenSize(ctx.overlay)).primary_offset_x === 0, { what: 'the left monitor primary' });
    const onLeft = await petWindowWithPage(ctx, 'the pet window on the left monitor');
    assert.ok(onLeft.own.x + onLeft.own.width <= 1920, `the pet window ${JSON.stringify(onLeft.own)} on the left monitor`);

    await ctx.screen.off('DUMMY0');
    await waitFor(async () => (await screenSize(ctx.overlay)).width === 1280, { what: 'the right monitor alone' });
    const [overlay] = await windowsNamed(ctx.display, 'Talmo');
    assert.deepEqual([overlay.x, overlay.y, overlay.width, overlay.height], [0, 0, 2560, 1440]);
    await petWindowWithPage(ctx, 'the pet window where the page has the pet once the left monitor is off');
  });
});
