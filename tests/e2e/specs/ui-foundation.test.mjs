import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { useProgram, waitFor } from '../lib/program.mjs';
import { openPage } from '../lib/settingsWindow.mjs';

/** The text of the settings window's pressed language button. */
const pressedLanguage = (page) =>
  page.evaluate(() => document.querySelector('main[data-role="settings"] [aria-pressed="true"]')?.textContent ?? null);

const rootLanguage = (page) => page.evaluate(() => document.querySelector('main[data-role]')?.getAttribute('lang'));

describe('web interface foundation', () => {
  const context = useProgram();

  it('renders the settings window in Vietnamese and switches both windows to English', async () => {
    const settings = await context.program.page('settings');
    const overlay = await context.program.page('overlay');
    await openPage(settings, 'general');
    assert.equal(await waitFor(() => pressedLanguage(settings), { what: 'language choice' }), '🇻🇳 Tiếng Việt');
    assert.equal(await waitFor(() => rootLanguage(overlay), { what: 'overlay root' }), 'vi');

    await settings.evaluate(() =>
      [...document.querySelectorAll('main[data-role="settings"] button')].find((b) => b.textContent.includes('🇺🇸'))?.click(),
    );
    assert.equal(await waitFor(async () => ((await pressedLanguage(settings)) === '🇺🇸 English' ? 'en' : null)), 'en');
    await waitFor(async () => (await rootLanguage(overlay)) === 'en', { what: 'overlay following the language' });
  });

  it('loads the embedded fonts without asking the network', async () => {
    const settings = await context.program.page('settings');
    const loaded = await settings.evaluate(async () => {
      await document.fonts.load('16px "Be Vietnam Pro"', 'Tiếng Việt');
      await document.fonts.load('700 16px "Baloo 2"', 'Talmo');
      return [...document.fonts].filter((face) => face.status === 'loaded').map((face) => face.family);
    });
    assert.ok(loaded.some((family) => family.includes('Be Vietnam Pro')), `loaded: ${loaded}`);
    assert.ok(loaded.some((family) => family.includes('Baloo 2')), `loaded: ${loaded}`);
  });

  it('rejects a call the dispatcher cannot read with its plain text', async () => {
    const settings = await context.program.page('settings');
    const reason = await settings.evaluate(() =>
      window.__TALMO_SHELL__.invoke('get_due_cards_unknown', {}).then(
        () => null,
        (rejection) => rejection,
      ),
    );
    assert.equal(reason, 'Command get_due_cards_unknown not found');
  });
});
