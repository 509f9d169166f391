// Preferences set the way a user's earlier run left them: written into the web interface's saved
// copy, every web view reloaded so no store still holding the old state writes it back, and
// waited for on disk, so a program started after this one stops reads them.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { waitFor } from './program.mjs';

export async function saveSettings(program, changes) {
  await (await program.page('settings')).waitForSelector('.sidebar__pages'); // started and saved its own copy
  const pages = [await program.page('settings'), await program.page('overlay')];
  await pages[0].evaluate((values) => {
    const saved = JSON.parse(localStorage.getItem('talmo-settings') ?? '{"state":{},"version":0}');
    Object.assign(saved.state, values);
    localStorage.setItem('talmo-settings', JSON.stringify(saved));
  }, changes);
  await Promise.all(pages.map((page) => page.reload()));
  // Local storage reaches the disk in batches, and a stopped program writes no pending batch.
  const wanted = Object.entries(changes).map(([key, value]) => `"${key}":${JSON.stringify(value)}`);
  const onDisk = () => {
    const files = readdirSync(program.user.root, { recursive: true, withFileTypes: true })
      .filter((entry) => entry.isFile())
      .map((entry) => readFileSync(join(entry.parentPath ?? entry.path, entry.name)));
    return wanted.every((text) => files.some((bytes) => bytes.includes(text)));
  };
  await waitFor(onDisk, { what: 'the settings saved to disk', timeoutMs: 120000, intervalMs: 500 });
}
