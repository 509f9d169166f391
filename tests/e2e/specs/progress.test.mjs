import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { invoke, useProgram, waitFor } from '../lib/program.mjs';
import { openPage } from '../lib/settingsWindow.mjs';

const text = (page, selector) => page.evaluate((s) => document.querySelector(s)?.textContent ?? null, selector);

describe('progress screens', () => {
  const context = useProgram();

  it('shows the review figures and celebrates the badges that opening the achievements unlocks', async () => {
    const settings = await context.program.page('settings');
    await settings.evaluate(() => localStorage.clear());
    const card = await invoke(settings, 'add_vocab', { deckId: 6, word: 'lighthouse', meaning: 'ngọn hải đăng' });
    assert.equal(card.ok, true, JSON.stringify(card));
    const review = await invoke(settings, 'submit_review', { cardId: card.value.id, rating: 3 });
    assert.equal(review.ok, true, JSON.stringify(review));

    await openPage(settings, 'progress');
    await waitFor(async () => (await text(settings, '[data-stat="streak"]')) === '1', { what: 'streak of 1' });
    assert.equal(await settings.$eval('[data-stat="learned"]', (e) => e.dataset.value), '1');
    await waitFor(() => settings.$('.strength-chart'), { what: 'memory-strength chart' });
    assert.deepEqual(
      await settings.$$eval('.strength-chart__count', (counts) => counts.map((c) => c.textContent)),
      ['1', '0', '0', '0', '0', '0', '0'],
    );

    await settings.$$eval('[role="tab"]', (tabs) => tabs[1].click());
    await waitFor(async () => (await text(settings, '[data-count]')) === '1/29', { what: 'badge count' });
    assert.equal(await settings.$eval('[data-badge="custom_word_1"]', (e) => e.tagName), 'BUTTON');
    await waitFor(async () => (await settings.evaluate(() => document.body.textContent)).includes('Nhà sưu tầm'), {
      what: 'celebration of the new badge',
    });
    const again = await invoke(settings, 'check_and_unlock_achievements');
    assert.deepEqual(again, { ok: true, value: [] });
  });
});
