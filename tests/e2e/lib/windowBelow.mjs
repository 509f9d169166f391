// A plain X window that counts the mouse presses it gets (xev's own window), to stand below the
// overlay: a press that falls through the pet lands here.
import { spawn } from 'node:child_process';
import { waitFor, xrun } from './program.mjs';

/** Maps a window of `geometry` (X geometry text) on `display`; started before the program, it stacks under it. */
export async function startWindowBelow(display, geometry = '1920x1000+0+40') {
  // A window manager that has just started now and then never maps the first window it is asked
  // to: one that is not up within a few seconds is started again.
  for (let attempt = 1; ; attempt++) {
    const below = launchXev(display, geometry);
    const shown = await waitFor(async () => (await xrun(display, 'xdotool', ['search', '--onlyvisible', '--name', '^clicks below$']).catch(() => '')).trim() !== '', {
      what: 'the window below',
      timeoutMs: 10000,
    }).then(() => true, (error) => {
      below.stop();
      if (attempt === 3) throw new Error(`${error.message} (xev said: ${below.errors().trim() || 'nothing'})`);
      return false;
    });
    if (shown) return below;
  }
}

function launchXev(display, geometry) {
  // Line-buffered: each event reaches the count as it happens.
  const xev = spawn('stdbuf', ['-oL', 'xev', '-geometry', geometry, '-name', 'clicks below', '-event', 'button'], {
    env: { ...process.env, DISPLAY: display },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let out = '';
  let errors = '';
  xev.stdout.on('data', (chunk) => (out += chunk));
  xev.stderr.on('data', (chunk) => (errors += chunk));
  return {
    /** How many presses reached the window so far. */
    presses: () => out.split('ButtonPress event').length - 1,
    errors: () => errors,
    stop: () => xev.kill('SIGTERM'),
  };
}
