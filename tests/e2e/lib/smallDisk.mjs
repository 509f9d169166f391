// A small file system mounted over a folder, to fill a disk without filling the machine's.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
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
