// Runs the test web service (build/talmo_fake_service) on a free loopback port.
import { spawn } from 'node:child_process';
import { join, resolve } from 'node:path';

const repoRoot = resolve(import.meta.dirname, '../../..');

/** Resolves once the service listens; `stop()` ends it. */
export function startFakeService() {
  const child = spawn(join(repoRoot, 'build/talmo_fake_service'), [], { stdio: ['pipe', 'pipe', 'inherit'] });
  return new Promise((done, fail) => {
    let out = '';
    child.once('error', fail);
    child.once('exit', (code) => fail(new Error(`test web service ended early (${code})`)));
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const match = out.match(/listening (\d+)/);
      if (!match) return;
      const baseUrl = `http://127.0.0.1:${match[1]}`;
      done({
        baseUrl,
        requests: async () => (await fetch(`${baseUrl}/__control/requests`)).json(),
        stop: () => child.stdin.end(),
      });
    });
  });
}
