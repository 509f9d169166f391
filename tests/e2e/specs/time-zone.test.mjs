import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { invoke, useProgram, waitFor } from '../lib/program.mjs';
import { openPage } from '../lib/settingsWindow.mjs';

const MINUTE_MS = 60 * 1000;

// Most users are seven hours east of Greenwich: what the program stores must still be UTC, so a
// card due again in a minute shows as such, not seven hours away.
describe('a review seven hours east of UTC', () => {
  const context = useProgram({ TZ: 'Asia/Ho_Chi_Minh' });

  it('shows the next due time of a card reviewed in the web view in the learning list', async () => {
    const settings = await context.program.page('settings');
    assert.equal(await settings.evaluate(() => new Date(Date.UTC(2025, 0, 1)).getTimezoneOffset()), -420);
    const card = await invoke(settings, 'add_vocab', { deckId: 6, word: 'lantern', meaning: 'đèn lồng' });
    assert.equal(card.ok, true, JSON.stringify(card));
    const before = Date.now();
    const review = await invoke(settings, 'submit_review', { cardId: card.value.id, rating: 1 });
    assert.equal(review.ok, true, JSON.stringify(review));
    // Again on a new card: due once more in a minute.
    const dueIn = Date.parse(review.value.next_due) - before;
    assert.ok(dueIn > 0.9 * MINUTE_MS && dueIn < 1.1 * MINUTE_MS, `next_due ${review.value.next_due}`);

    await openPage(settings, 'vocab');
    await settings.$$eval('.vocab-page__header [role="tab"]', (tabs) => tabs[1].click());
    const badge = await waitFor(
      () =>
        settings.evaluate(() => {
          const row = [...document.querySelectorAll('.my-vocab__row')].find((r) => r.textContent.includes('lantern'));
          return row?.querySelector('.schedule-badge')?.textContent.trim() ?? null;
        }),
      { what: 'the reviewed card in the learning list' },
    );
    assert.equal(badge, '🛡️ 1 phút nữa');

    const listed = await invoke(settings, 'get_my_vocab');
    const stored = listed.value.learning_cards.find((c) => c.id === card.value.id);
    assert.equal(stored.due_date, review.value.next_due);
    assert.match(stored.due_date, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/);
  });
});
