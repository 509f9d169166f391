// The start command on a built, unchanged tree only starts the program: its install and build
// steps, run a second time, install nothing and build nothing.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { describe, it } from 'node:test';

const repoRoot = resolve(import.meta.dirname, '../../..');

/** The install and build steps of scripts/start.sh; fails the test when one fails. */
function startSteps() {
  let output = '';
  for (const step of [['scripts/install-deps.sh', 'run'], ['scripts/build.sh', 'talmo']]) {
    const run = spawnSync('bash', step, { cwd: repoRoot, encoding: 'utf8' });
    assert.equal(run.status, 0, `${step.join(' ')}:\n${run.stdout}\n${run.stderr}`);
    output += run.stdout + run.stderr;
  }
  return output;
}

// What an install or a build would write. (Ninja's own log is rewritten by its check of the
// globbed folders on every call, so it says nothing.)
const touched = () =>
  ['ui/node_modules', 'ui/node_modules/.talmo-stamp', 'ui/dist/index.html', 'build/talmo'].map((path) => [
    path,
    statSync(join(repoRoot, path)).mtimeMs,
  ]);

describe('the start command', () => {
  it('installs and builds nothing the second time on an unchanged tree', { timeout: 600000 }, () => {
    startSteps();
    const before = touched();
    const output = startSteps();
    assert.match(output, /install-deps: system packages already installed/);
    assert.match(output, /install-deps: ui\/node_modules already matches its lock file/);
    assert.match(output, /ninja: no work to do\./);
    assert.doesNotMatch(output, /npm ci|added \d+ packages|apt-get|Building/);
    assert.deepEqual(touched(), before);
  });
});
