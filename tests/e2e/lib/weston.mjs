// A Wayland session for X11 programs: weston's headless back end with Xwayland, which it starts
// on the first X client. Weston draws with the CPU, so that its screenshooter (allowed by --debug)
// reads the screen as composed, the X windows inside it.
import { execFile, spawn } from 'node:child_process';
import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { waitFor } from './program.mjs';

const run = promisify(execFile);

/** A 1920x1080 weston session; `display` is the X display its Xwayland listens on. */
export async function startWeston() {
  const runtimeDir = mkdtempSync(join(tmpdir(), 'talmo-weston-'));
  const log = join(runtimeDir, 'weston.log');
  const socket = 'wayland-talmo';
  const weston = spawn(
    'weston',
    ['--backend=headless-backend.so', '--use-pixman', '--xwayland', '--debug', '--no-config', '--width=1920', '--height=1080', `--socket=${socket}`, `--log=${log}`],
    { env: { PATH: process.env.PATH, XDG_RUNTIME_DIR: runtimeDir }, stdio: 'ignore' },
  );
  let exit = null;
  weston.on('exit', (code, signal) => (exit = { code, signal }));
  // Weston takes the first free X display itself and names it in its log.
  const number = await waitFor(
    () => {
      if (exit) throw new Error(`weston ended: ${JSON.stringify(exit)}\n${readFileSync(log, 'utf8')}`);
      try {
        return readFileSync(log, 'utf8').match(/xserver listening on display :(\d+)/)?.[1];
      } catch {
        return null;
      }
    },
    { what: 'weston and its X display' },
  );
  const wayland = { PATH: process.env.PATH, XDG_RUNTIME_DIR: runtimeDir, WAYLAND_DISPLAY: socket };
  return {
    display: `:${number}`,
    /**
     * Writes the screen as the compositor shows it to `file` (PNG). A window's last frames may
     * reach it only with the compositor's next repaint, which a shot brings: look again for a
     * change.
     */
    async screenshot(file) {
      const folder = mkdtempSync(join(runtimeDir, 'shot-'));
      await run('weston-screenshooter', [], { cwd: folder, env: wayland, timeout: 60000 });
      copyFileSync(join(folder, readdirSync(folder)[0]), file);
      rmSync(folder, { recursive: true, force: true });
    },
    stop: () => {
      weston.kill('SIGTERM');
      rmSync(runtimeDir, { recursive: true, force: true });
    },
  };
}
