// A monitor set far from the others (a RandR monitor 32000 px away, at start and while the program
// runs) leaves the overlay over the monitors the screen shows, the program answering in bounded
// memory, and SIGTERM ending it.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { startMonitors, windowsNamed } from '../lib/monitors.mjs';
import { treeRssKiB } from '../lib/proc.mjs';
import { invoke, launch, makeUser, waitFor, xrun } from '../lib/program.mjs';

// The program's processes hold well under this; an overlay over 32100 x 32100 pixels takes 4 GB.
const MOST_RSS_KIB = 2 * 1024 * 1024;

describe('a monitor set 32000 px away', () => {
  let screen;
  let user;
  let program;
  const setMonitor = (name, place) => xrun(screen.display, 'xrandr', ['--setmonitor', name, `100/10x100/10+${place}`, 'none']);
  before(async () => {
    screen = await startMonitors([{ output: 'DUMMY0', width: 1920, height: 1080, primary: true }]);
    user = makeUser();
  });
  after(async () => {
    await program?.stop();
    user?.cleanup();
    screen?.stop();
  });

  it('leaves the overlay over the monitor there and the program answering, and SIGTERM ends it', async () => {
    await setMonitor('far', '32000+32000');
    program = await launch(screen.display, user);
    const overlay = await program.page('overlay');
    const onTheMonitor = async (when) => {
      const size = await invoke(overlay, 'get_screen_size');
      assert.equal(size.ok, true, `${when}: ${JSON.stringify(size)}`);
      assert.deepEqual([size.value.width, size.value.height], [1920, 1080], when);
      const [cover] = await windowsNamed(screen.display, 'Talmo');
      assert.deepEqual(cover, { ...cover, x: 0, y: 0, width: 1920, height: 1080 }, when);
      const rss = treeRssKiB(program.child.pid);
      assert.ok(rss < MOST_RSS_KIB, `${when}: ${Math.round(rss / 1024)} MB resident`);
    };
    await onTheMonitor('at start');

    // One more set while it runs: the overlay follows the screens, the far one left out.
    await setMonitor('farther', '-32000+0');
    await waitFor(async () => (await invoke(overlay, 'get_screen_size')).ok, { what: 'an answer after the change' });
    await onTheMonitor('after a change');

    program.child.kill('SIGTERM');
    await waitFor(() => program.exit, { what: 'the program ended by SIGTERM' });
    assert.deepEqual(program.exit, { code: 0, signal: null });
  });
});
