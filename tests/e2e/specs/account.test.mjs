import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { invoke, useProgram, waitFor } from '../lib/program.mjs';
import { fakeBrowserFolder, withOnlineService } from '../lib/services.mjs';
import { openPage } from '../lib/settingsWindow.mjs';

const text = (page) => page.evaluate(() => document.querySelector('.account-panel')?.textContent ?? '');

async function signInWithPassword(settings, email, password) {
  const emailField = await settings.waitForSelector('.account-panel input[type="email"]');
  await emailField.type(email);
  await (await settings.$('.account-panel input[type="password"]')).type(password);
  await settings.$eval('.account-panel button[type="submit"]', (button) => button.click());
}

describe('account', () => {
  const env = {};
  const context = useProgram(env, {
    beforeLaunch: withOnlineService(env, {
      users: [{ email: 'ann@example.com', password: 'mật khẩu dài', name: 'Ann' }],
      extraEnv: (ctx) => ({
        TALMO_GOOGLE_AUTH_URL: `${ctx.service.url}/o/oauth2/v2/auth`,
        TALMO_GOOGLE_CLIENT_ID: 'talmo-e2e-client',
        PATH: `${fakeBrowserFolder(ctx.user.root)}:${process.env.PATH}`,
      }),
    }),
  });

  it('signs in with the e-mail in any case, keeps the session in the keyring and shows this device', async () => {
    const settings = await context.program.page('settings');
    const overlay = await context.program.page('overlay');
    await openPage(settings, 'account');
    await signInWithPassword(settings, '  Ann@Example.COM ', 'mật khẩu dài');
    await waitFor(async () => (await text(settings)).includes('Ann@Example.COM'), { what: 'the signed-in page' });
    await waitFor(async () => (await text(settings)).includes('Thiết bị này'), { what: 'this device in the list' });

    const status = await invoke(overlay, 'get_auth_status');
    assert.deepEqual(status, { ok: true, value: { logged_in: true, email: 'Ann@Example.COM' } });
    const login = (await context.service.requests()).find((request) => request.path === '/api/auth/login');
    const body = JSON.parse(login.body);
    assert.equal(body.email, 'Ann@Example.COM');
    assert.match(body.deviceIdHash, /^[0-9a-f-]{36}$/);
    assert.equal(login.authorization, null);
  });

  it('signs out (forced when the last sync cannot finish) and returns to the login screen', async () => {
    const settings = await context.program.page('settings');
    await settings.$eval('[data-testid="sign-out"]', (button) => button.click());
    const next = await waitFor(
      () =>
        settings.evaluate(() => {
          if (document.querySelector('.account-panel input[type="email"]')) return 'login';
          const force = document.querySelector('.account-panel .auth-force');
          force?.click();
          return force ? 'forced' : null;
        }),
      { what: 'the login screen or the forced sign-out offer' },
    );
    if (next === 'forced') await settings.waitForSelector('.account-panel input[type="email"]');
    const status = await invoke(settings, 'get_auth_status');
    assert.deepEqual(status.value, { logged_in: false, email: null });
    assert.ok((await context.service.requests()).some((request) => request.path === '/api/auth/logout'));
  });

  it('signs in with Google, names the account and sends nothing to it before the user confirms', async () => {
    const settings = await context.program.page('settings');
    const overlay = await context.program.page('overlay');
    const oauth = await settings.waitForSelector('[data-testid="oauth-google"]');
    await oauth.evaluate((button) => button.click());
    const prompt = await settings.waitForSelector('[data-testid="sync-confirm"]', { timeout: 30000 });
    assert.match(await prompt.evaluate((element) => element.textContent), /google\.user@example\.com/);
    const exchange = (await context.service.requests()).find((request) => request.path === '/api/auth/oauth/google');
    const body = JSON.parse(exchange.body);
    assert.match(body.codeVerifier, /^[0-9a-f]{64}$/);
    assert.match(body.redirectUri, /^http:\/\/127\.0\.0\.1:\d+\/callback$/);
    assert.equal(await settings.$('.account-panel .mt-2.text-xs'), null, 'no sync status while sync waits');

    // A word of this device's own, then a sync asked for every two seconds, past the 15 s cooldown
    // of the last sign-out: nothing reaches the new account, nor comes from it.
    const googleSyncs = async () =>
      (await context.service.requests()).filter(
        (request) => request.path.startsWith('/api/sync/') && request.authorization?.includes('google.user'),
      );
    const added = await invoke(overlay, 'add_vocab', { deckId: 6, word: 'riêng tư', meaning: 'private' });
    assert.equal(added.ok, true, JSON.stringify(added));
    const askForSync = () => invoke(overlay, 'resolve_feeding_session', { triggerSource: 'hungry_pet' });
    for (let second = 0; second < 20; second += 2) {
      await askForSync();
      await new Promise((done) => setTimeout(done, 2000));
    }
    assert.deepEqual(await googleSyncs(), []);

    await settings.$eval('[data-testid="sync-confirm-accept"]', (button) => button.click());
    await waitFor(async () => (await googleSyncs()).some((request) => request.path === '/api/sync/pull'), {
      what: 'the sync the confirmation asks for',
    });
    assert.equal(await settings.$('[data-testid="sync-confirm"]'), null);
    await askForSync();
    await new Promise((done) => setTimeout(done, 1000));
    const pushes = (await googleSyncs()).filter((request) => request.path === '/api/sync/push-cards');
    assert.equal(pushes.filter((request) => request.body.includes('riêng tư')).length, 1, 'the word went up once');
  });

  // With Google offered, the registration form is the tallest signed-out screen: behind the sign-in
  // gate, at the default size, it fits the window and the gradient ends at the window's bottom edge.
  it('keeps the tallest signed-out screen whole and its background full at the default size', async () => {
    const settings = await context.program.page('settings');
    await invoke(settings, 'auth_logout', { force: true });
    await settings.evaluate(() => localStorage.setItem('talmo-auth-required', '1'));
    await settings.reload();
    await settings.waitForSelector('.auth-layout [data-testid="oauth-google"]');
    await settings.evaluate(() => document.querySelector('.auth-links button').click());
    await settings.waitForSelector('.auth-layout [data-testid="oauth-google"]');
    const measured = await settings.evaluate(() => {
      const layout = document.querySelector('.auth-layout');
      const box = layout.getBoundingClientRect();
      return {
        window: [innerWidth, innerHeight].join('x'),
        top: box.top,
        bottom: box.bottom,
        cutOff: document.scrollingElement.scrollHeight - innerHeight,
      };
    });
    assert.deepEqual(measured, { window: '900x620', top: 0, bottom: 620, cutOff: 0 });
  });
});
