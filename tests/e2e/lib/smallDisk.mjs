// A small file system mounted over a folder, to fill a disk without filling the machine's.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { join } from 'node:path';

/** Mounts a small file system over `folder`; false where this machine does not allow it. */
export function mountSmall(folder, size) {
  try {
    execFileSync('mount', ['-t', 'tmpfs', '-o', `size=${size}`, 'tmpfs', folder], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

export const unmount = (folder) => execFileSync('umount', ['-l', folder], { stdio: 'ignore' });

/**
 * Writes a filler file into `folder` until its disk has no byte left; again, it takes back what
 * the running program freed since (the web views' storage frees space as it compacts).
 */
export function fillDisk(folder) {
  try {
    execFileSync('dd', ['if=/dev/zero', `of=${join(folder, 'filler')}`, 'bs=4k', 'oflag=append', 'conv=notrunc'], { stdio: 'ignore' });
  } catch {
    // dd ends with a failure once the disk is full
  }
  assert.equal(Number(execFileSync('df', ['--output=avail', folder], { encoding: 'utf8' }).split('\n')[1]), 0);
}

/**
 * Fills `folder`'s disk and keeps it full until stop() resolves: the running program's web views
 * keep their storage on the same disk and free space as they compact it, which one fill would leave
 * for the next write to take.
 */
export function keepDiskFull(folder) {
  fillDisk(folder);
  const filler = join(folder, 'filler');
  // Its own process group, so that stopping it also stops a dd it is waiting for.
  const loop = spawn('sh', ['-c', `while :; do dd if=/dev/zero of='${filler}' bs=4k oflag=append conv=notrunc 2>/dev/null; sleep 0.02; done`], {
    stdio: 'ignore',
    detached: true,
  });
  const exited = new Promise((done) => loop.once('exit', done));
  return {
    stop: async () => {
      process.kill(-loop.pid, 'SIGTERM');
      await exited;
    },
  };
}
