// The two windows as the desktop sees them: kept out of the task bar and pager, the settings
// window's address in the start-up probe, and the fonts at their fixed addresses.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { useProgram, waitFor, xrun } from '../lib/program.mjs';

describe('the windows on the desktop', () => {
  const context = useProgram();
  const x = (command, ...args) => xrun(context.display.display, command, args);

  it('keeps both windows out of the task bar and the pager', async () => {
    const ids = (await x('xdotool', 'search', '--onlyvisible', '--name', '^Talmo$')).split('\n').filter(Boolean);
    assert.equal(ids.length, 2);
    for (const id of ids) {
      const states = await x('xprop', '-id', id, '_NET_WM_STATE');
      assert.match(states, /_NET_WM_STATE_SKIP_TASKBAR/, `window ${id}: ${states}`);
      assert.match(states, /_NET_WM_STATE_SKIP_PAGER/, `window ${id}: ${states}`);
    }
  });

  it("logs the settings window's address when it is created", async () => {
    const line = await waitFor(() =>
      context.program.stdout.split('\n').find((text) => text.includes('[PROBE] settings window created')),
    );
    assert.match(line, /visible=true url=talmo:\/\/localhost\/index\.html$/);
  });

  it('serves the fonts at their fixed addresses', async () => {
    const settings = await context.program.page('settings');
    const statuses = await settings.evaluate(async (paths) => {
      const load = (path) => new FontFace('probe', `url(${path})`).load().then((face) => face.status, () => 'error');
      return Promise.all(paths.map(load));
    }, ['/fonts/bevietnampro/latin-400.woff2', '/fonts/bevietnampro/vietnamese-700.woff2', '/fonts/baloo2/latin-ext.woff2']);
    assert.deepEqual(statuses, ['loaded', 'loaded', 'loaded']);
  });
});
