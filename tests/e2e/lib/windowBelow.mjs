// A plain X window that counts the mouse presses it gets (xev's own window), to stand below the
// overlay: a press that falls through the pet lands here.
import { spawn } from 'node:child_process';
import { waitFor, xrun } from './program.mjs';

/** Maps a window of `geometry` (X geometry text) on `display`; started before the program, it stacks under it. */
export async function startWindowBelow(display, geometry = '1920x1000+0+40') {
  // Line-buffered: each event reaches the count as it happens.
  const xev = spawn('stdbuf', ['-oL', 'xev', '-geometry', geometry, '-name', 'clicks below', '-event', 'button'], {
    env: { ...process.env, DISPLAY: display },
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  let out = '';
  xev.stdout.on('data', (chunk) => (out += chunk));
  await waitFor(async () => (await xrun(display, 'xdotool', ['search', '--onlyvisible', '--name', '^clicks below$']).catch(() => '')).trim() !== '', {
    what: 'the window below',
  });
  return {
    /** How many presses reached the window so far. */
    presses: () => out.split('ButtonPress event').length - 1,
    stop: () => xev.kill('SIGTERM'),
  };
}
