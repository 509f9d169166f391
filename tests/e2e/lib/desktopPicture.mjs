// A desktop a screenshot can tell from an overlay drawn black: the root window painted one colour
// and a picture window of four coloured quarters below the overlay, and checks of the screen
// against both pixel for pixel. Mapped before the program, the picture stacks under its overlay.
import { execFile, spawn } from 'node:child_process';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { bareAt, petBox } from './overlayPet.mjs';
import { waitFor, xrun } from './program.mjs';

const run = promisify(execFile);

/**
 * Paints the desktop `colour` (RRGGBB) and shows the picture window named "below" at `place`
 * ({x, y, width, height}), its file kept in `folder`.
 */
export async function showDesktopPicture(display, folder, colour, place) {
  const file = join(folder, 'below.png');
  const { width, height } = place;
  await run('convert', ['-size', `${width}x${height}`, 'xc:#c03020', '-fill', '#2050c0', '-draw', `rectangle 0,0 ${width / 2 - 1},${height / 2 - 1}`,
    '-draw', `rectangle ${width / 2},${height / 2} ${width - 1},${height - 1}`, file]);
  const window = spawn('display', ['-title', 'below', '-borderwidth', '0', '-geometry', `+${place.x}+${place.y}`, file], {
    env: { ...process.env, DISPLAY: display },
    stdio: 'ignore',
  });
  const ids = await waitFor(async () => (await xrun(display, 'xdotool', ['search', '--onlyvisible', '--name', '^below$']).catch(() => '')).trim() || null, {
    what: 'the picture window',
  });
  // Not the server's black, which a black overlay would pass for; painted while the window keeps
  // a client on the server, which resets the root when its last client leaves.
  await xrun(display, 'python3', [join(import.meta.dirname, 'root-colour.py'), colour]);
  const id = ids.split('\n')[0];
  /** Where the window's picture stands now: a window manager frames it, after a while. */
  const where = async () => {
    const info = await xrun(display, 'xwininfo', ['-id', id]);
    const read = (name) => Number(info.match(new RegExp(`Absolute upper-left ${name}:\\s+(-?\\d+)`))[1]);
    return { ...place, x: read('X'), y: read('Y') };
  };
  return { file, where, stop: () => window.kill('SIGTERM') };
}

/** Pixels of the screen inside `box` that differ from the picture `file` (a crop is kept in `folder`). */
export async function differingPixels(display, folder, box, file) {
  const shot = join(folder, 'shot.png');
  await xrun(display, 'import', ['-window', 'root', '-crop', `${box.width}x${box.height}+${box.x}+${box.y}`, '+repage', shot]);
  const compared = await run('compare', ['-metric', 'AE', shot, file, 'null:']).catch((failed) => failed);
  return Number(compared.stderr.trim());
}

/**
 * Whether the one of `patches` farthest from the pet shows the desktop's own `colour`: the pet
 * wanders, so no fixed place is sure to be clear of it.
 */
export async function desktopAwayFromPet(display, folder, overlay, patches, colour) {
  const pet = await petBox(overlay);
  const distance = (box) => Math.hypot(box.x + box.width / 2 - (pet.x + pet.width / 2), box.y + box.height / 2 - (pet.y + pet.height / 2));
  const patch = patches.reduce((far, each) => (distance(each) > distance(far) ? each : far));
  const plain = join(folder, 'plain.png');
  await run('convert', ['-size', `${patch.width}x${patch.height}`, `xc:#${colour}`, plain]);
  return (await differingPixels(display, folder, patch, plain)) === 0;
}

/** Waits until the pet is drawn on the screen and a corner of its square, where its picture is transparent, shows the desktop: no black box. */
export async function waitForPetOverDesktop(display, overlay) {
  await waitFor(async () => !(await bareAt(display, await petBox(overlay))), { what: 'the pet drawn on the screen' });
  await waitFor(
    async () => {
      const now = await petBox(overlay);
      return bareAt(display, { x: now.x, y: now.y, width: 6, height: 6 });
    },
    { what: "the desktop in the pet's transparent corner", timeoutMs: 10000 },
  );
}
