import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { fakeOpener, startFakeService } from '../lib/services.mjs';
import { invoke, pressKeyInSettings, useProgram, waitFor, xrun } from '../lib/program.mjs';
import { openPage } from '../lib/settingsWindow.mjs';

const text = (page, selector) => page.evaluate((s) => document.querySelector(s)?.textContent ?? null, selector);

describe('progress screens', () => {
  const env = {};
  const context = useProgram(env, {
    beforeLaunch: async (ctx) => {
      ctx.service = await startFakeService();
      ctx.afterStop = () => ctx.service.stop();
      const bin = join(ctx.user.root, 'bin');
      ctx.opened = fakeOpener(bin);
      env.TALMO_API_BASE_URL = ctx.service.url;
      env.PATH = `${bin}:${process.env.PATH}`;
    },
  });

  it('shows the review figures and celebrates the badges that opening the achievements unlocks', async () => {
    const settings = await context.program.page('settings');
    await settings.evaluate(() => localStorage.clear());
    const card = await invoke(settings, 'add_vocab', { deckId: 6, word: 'lighthouse', meaning: 'ngọn hải đăng' });
    assert.equal(card.ok, true, JSON.stringify(card));
    const review = await invoke(settings, 'submit_review', { cardId: card.value.id, rating: 3 });
    assert.equal(review.ok, true, JSON.stringify(review));

    await openPage(settings, 'progress');
    await waitFor(async () => (await text(settings, '[data-stat="streak"]')) === '1', { what: 'streak of 1' });
    // Each figure has its own reply: the learned count from the lists' counts, not their cards.
    await waitFor(async () => (await settings.$eval('[data-stat="learned"]', (e) => e.dataset.value)) === '1', { what: 'one word learned' });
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

  it('shares an unlocked badge as a link and saves its card as an 800 x 800 PNG', async () => {
    const settings = await context.program.page('settings');
    await settings.keyboard.press('Escape'); // the celebration of the first test
    await settings.$eval('[data-badge="custom_word_1"]', (badge) => badge.click());
    await settings.waitForSelector('[data-share-card="badge"]');

    await settings.$eval('.share-modal__menu-anchor .btn', (button) => button.click());
    // The browser opens only on a real user action: the key press that picks the network.
    await settings.$eval('[data-network="facebook"]', (button) => button.focus());
    await pressKeyInSettings(context.display.display, 'Return');
    const opened = await waitFor(() => context.opened()[0], { what: 'the network page opened' });
    assert.equal(opened, `https://www.facebook.com/sharer/sharer.php?u=${encodeURIComponent('https://talmo.app/s/share-1')}`);
    const [request] = (await context.service.requests()).filter((r) => r.path === '/api/share/create');
    assert.deepEqual(JSON.parse(request.body), { kind: 'badge', badgeKey: 'custom_word_1', lang: 'vi' });

    await settings.$eval('.share-modal__actions > .btn', (button) => button.click());
    const dialog = await waitFor(
      () => xrun(context.display.display, 'xdotool', ['search', '--onlyvisible', '--name', 'Save']).catch(() => ''),
      { what: 'the save dialog' },
    );
    await xrun(context.display.display, 'xdotool', ['windowfocus', '--sync', dialog.trim().split('\n')[0], 'key', 'Return']);
    const saved = join(context.user.home, 'talmo-share.png');
    await waitFor(async () => (await settings.evaluate(() => document.body.textContent)).includes('Đã lưu ảnh!'), {
      what: 'the saved notice',
    });
    const png = readFileSync(saved);
    assert.equal(png.subarray(0, 8).toString('hex'), '89504e470d0a1a0a');
    assert.equal(png.subarray(12, 16).toString('ascii'), 'IHDR');
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [800, 800]);
  });
});
