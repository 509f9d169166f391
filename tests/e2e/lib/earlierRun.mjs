// What a user's earlier run left behind: words added to a deck and preferences saved, by a run of
// the program that has ended before the one under test starts.
import assert from 'node:assert/strict';
import { invoke, launch } from './program.mjs';
import { saveSettings } from './savedSettings.mjs';

/**
 * Runs the program once on `display` for `user`: adds `words` to the built-in deck 6, makes the
 * command `calls` ([name, args] pairs, each to succeed) and saves `settings`.
 */
export async function earlierRun(display, user, { words, settings, calls = [] }) {
  const earlier = await launch(display, user);
  try {
    const settingsPage = await earlier.page('settings');
    for (const card of words) {
      const added = await invoke(settingsPage, 'add_vocab', { deckId: 6, ...card });
      assert.equal(added.ok, true, JSON.stringify(added));
    }
    for (const [name, args] of calls) {
      const made = await invoke(settingsPage, name, args);
      assert.equal(made.ok, true, `${name}: ${JSON.stringify(made)}`);
    }
    await saveSettings(earlier, settings);
  } finally {
    await earlier.stop();
  }
}
