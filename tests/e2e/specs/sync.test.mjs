import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { catalogueText } from '../lib/catalogue.mjs';
import { invoke, useProgram, waitFor } from '../lib/program.mjs';
import { withOnlineService } from '../lib/services.mjs';
import { openPage } from '../lib/settingsWindow.mjs';

const statusText = (page) =>
  page.evaluate(() => document.querySelector('.account-panel [data-testid="sync-status"]')?.textContent ?? null);
const signIn = async (settings) => {
  await (await settings.waitForSelector('.account-panel input[type="email"]')).type('ann@example.com');
  await (await settings.$('.account-panel input[type="password"]')).type('mật khẩu dài');
  await settings.$eval('.account-panel button[type="submit"]', (button) => button.click());
};
const panelText = (page) => page.evaluate(() => document.querySelector('.account-panel')?.textContent ?? '');

describe('sync', () => {
  const env = {};
  const context = useProgram(env, {
    beforeLaunch: withOnlineService(env, { users: [{ email: 'ann@example.com', password: 'mật khẩu dài' }] }),
  });

  it('pushes a review and a word made before sign-in, then shows the status line', async () => {
    const settings = await context.program.page('settings');
    const overlay = await context.program.page('overlay');
    const added = await invoke(overlay, 'add_vocab', { deckId: 6, word: 'đồng bộ', meaning: 'sync' });
    assert.equal(added.ok, true);
    const reviewed = await invoke(overlay, 'submit_review', { cardId: added.value.id, rating: 3 });
    assert.equal(reviewed.ok, true);
    assert.deepEqual(await invoke(overlay, 'get_sync_status'), { ok: true, value: null });

    await openPage(settings, 'account');
    await signIn(settings);
    await waitFor(async () => (await panelText(settings)).includes('Đồng bộ: ổn'), { what: 'the sync status line' });

    const requests = await context.service.requests();
    const push = requests.find((request) => request.path === '/api/sync/push');
    const event = JSON.parse(push.body).events[0];
    assert.equal(event.eventType, 'review');
    assert.equal(event.rating, 3);
    assert.match(push.authorization, /^Bearer /);
    const cards = JSON.parse(requests.find((request) => request.path === '/api/sync/push-cards').body).cards;
    assert.deepEqual([cards[0].word, cards[0].language], ['đồng bộ', 'en']);
    assert.ok(requests.some((request) => request.path === '/api/sync/pull'));
    const status = await invoke(overlay, 'get_sync_status');
    assert.equal(status.value.ok, true);
    assert.equal(status.value.last_error, null);
  });

  it('shows the failure of the sign-out sync until a later sync succeeds', async () => {
    const settings = await context.program.page('settings');
    const failure = catalogueText('syncStatusError');
    const ok = catalogueText('syncStatusOk');
    assert.equal(await statusText(settings), ok);

    await context.service.control('faults', [{ method: 'POST', path: '/api/sync/pull', status: 503 }]);
    await settings.$eval('[data-testid="sign-out"]', (button) => button.click());
    await settings.waitForSelector('.account-panel .auth-force');
    await waitFor(async () => (await statusText(settings)) === failure, { what: 'the failed status' });

    // The panel built anew reads the status back from the program, not from what it showed.
    await openPage(settings, 'general');
    await openPage(settings, 'account');
    await waitFor(async () => (await statusText(settings)) === failure, { what: 'the failed status, reopened' });

    await context.service.control('faults', []);
    await settings.$eval('[data-testid="sign-out"]', (button) => button.click());
    await settings.waitForSelector('.account-panel input[type="email"]');
    await signIn(settings);
    await waitFor(async () => (await statusText(settings)) === ok, { what: 'the status after a good sync' });
    assert.equal((await invoke(settings, 'get_sync_status')).value.ok, true);
  });
});
