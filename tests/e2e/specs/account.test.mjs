import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { invoke, useProgram, waitFor } from '../lib/program.mjs';
import { catalogueText } from '../lib/catalogue.mjs';
import { fakeBrowserFolder, withOnlineService } from '../lib/services.mjs';
import { clickText, openPage } from '../lib/settingsWindow.mjs';

const text = (page) => page.evaluate(() => document.querySelector('.account-panel')?.textContent ?? '');

/** Sets the fields as typing would (React hears the input event), then presses the form's submit button. */
async function submitForm(page, values, submit = '.account-panel button[type="submit"]') {
  await page.evaluate(
    (entries, button) => {
      const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
      for (const [selector, value] of entries) {
        const input = document.querySelector(selector);
        setValue.call(input, value);
        input.dispatchEvent(new Event('input', { bubbles: true }));
      }
      document.querySelector(button).click();
    },
    Object.entries(values),
    submit,
  );
}

/** The message tied to each field, in order; null for a field the form takes. */
const fieldMessages = (page, selectors) =>
  page.evaluate(
    (list) =>
      list.map((selector) => {
        const id = document.querySelector(selector)?.getAttribute('aria-describedby');
        return id ? (document.getElementById(id)?.textContent ?? null) : null;
      }),
    selectors,
  );

async function expectMessages(page, values, expected) {
  await submitForm(page, values);
  const selectors = Object.keys(values);
  await waitFor(async () => JSON.stringify(await fieldMessages(page, selectors)) === JSON.stringify(expected), {
    what: `${JSON.stringify(expected)} under the fields`,
  });
}

const requestsTo = async (service, path) => (await service.requests()).filter((request) => request.path === path);
const EMAIL = '.account-panel input[type="email"]';
const PASSWORD = '.account-panel input[type="password"]';
const NAME = `.account-panel input[placeholder="${catalogueText('authNamePlaceholder')}"]`;
const refusedAsBadRequest = { ok: false, error: { code: 'Auth', message: 'bad_request' } };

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

  // In the Vietnamese interface, no browser bubble in English: each field's message from the
  // catalogue, and nothing sent; the commands refuse the same when a page calls them directly.
  it('checks the reset and registration forms before sending anything, and bounds the name', async () => {
    const settings = await context.program.page('settings');
    await openPage(settings, 'account');
    await clickText(settings, '.account-panel button', catalogueText('authForgotLink'));
    await settings.waitForSelector(`${EMAIL}[placeholder="${catalogueText('authEmailPlaceholder')}"]`);
    for (const [email, message] of [
      ['', 'authErrEmailRequired'],
      ['ann.example.com', 'authErrEmailMalformed'],
      [`${'a'.repeat(243)}@example.com`, 'authErrEmailTooLong'],
    ]) {
      await expectMessages(settings, { [EMAIL]: email }, [catalogueText(message)]);
    }
    assert.equal((await text(settings)).includes(catalogueText('authForgotSent')), false);

    await clickText(settings, '.account-panel button', catalogueText('authBackToLogin'));
    await clickText(settings, '.account-panel button', catalogueText('authCreateAccount'));
    await settings.waitForSelector(NAME);
    const fields = [NAME, EMAIL, PASSWORD];
    await expectMessages(settings, { [NAME]: 'x'.repeat(101), [EMAIL]: 'ann.example.com', [PASSWORD]: 'ngắn' }, [
      catalogueText('authErrNameTooLong'),
      catalogueText('authErrEmailMalformed'),
      catalogueText('authPasswordTooShort'),
    ]);
    await expectMessages(settings, { [NAME]: '   ', [EMAIL]: '', [PASSWORD]: 'mật khẩu mới' }, [
      catalogueText('authErrInvalidName'),
      catalogueText('authErrEmailRequired'),
      null,
    ]);
    assert.deepEqual(await fieldMessages(settings, fields), [catalogueText('authErrInvalidName'), catalogueText('authErrEmailRequired'), null]);

    const register = { email: 'new@example.com', password: 'mật khẩu mới', name: 'Vịt' };
    for (const [command, args] of [
      ['auth_register', { ...register, name: 'x'.repeat(100_000) }],
      ['auth_register', { ...register, name: ' ' }],
      ['auth_register', { ...register, email: 'new.example.com' }],
      ['auth_forgot', { email: '' }],
      ['auth_forgot', { email: `${'a'.repeat(243)}@example.com` }],
    ]) {
      assert.deepEqual(await invoke(settings, command, args), refusedAsBadRequest, `${command} ${JSON.stringify(args).slice(0, 80)}`);
    }
    assert.deepEqual(await requestsTo(context.service, '/api/auth/forgot'), []);
    assert.deepEqual(await requestsTo(context.service, '/api/auth/register'), []);

    await submitForm(settings, { [NAME]: ` ${'\u1EA1'.repeat(100)} `, [EMAIL]: ' new@example.com ', [PASSWORD]: 'mật khẩu mới' });
    await waitFor(async () => (await text(settings)).includes(catalogueText('authCheckEmailTitle')), { what: 'the check-your-e-mail view' });
    const [sent] = await requestsTo(context.service, '/api/auth/register');
    const { email, password, name } = JSON.parse(sent.body);
    assert.deepEqual({ email, password, name }, { email: 'new@example.com', password: 'mật khẩu mới', name: '\u1EA1'.repeat(100) });
    await clickText(settings, '.account-panel button', catalogueText('authBackToLogin'));
    await settings.waitForSelector(`${EMAIL}[placeholder="${catalogueText('authEmailPlaceholder')}"]`);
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

  it('bounds the profile name before saving it, in the form and in the command', async () => {
    const settings = await context.program.page('settings');
    await clickText(settings, '.account-panel button', catalogueText('accountEditProfile'));
    const NAME_EDIT = `.account-panel input[aria-label="${catalogueText('accountNameLabel')}"]`;
    await settings.waitForSelector(NAME_EDIT);
    const save = catalogueText('accountSaveProfile');
    const saveButton = await settings.evaluateHandle(
      (label) => [...document.querySelectorAll('.account-panel button')].find((button) => button.textContent === label),
      save,
    );
    await saveButton.evaluate((button) => button.setAttribute('data-save', ''));
    for (const [name, message] of [
      ['x'.repeat(101), 'authErrNameTooLong'],
      ['  ', 'authErrInvalidName'],
    ]) {
      await submitForm(settings, { [NAME_EDIT]: name }, '[data-save]');
      await waitFor(async () => (await fieldMessages(settings, [NAME_EDIT]))[0] === catalogueText(message), { what: message });
    }
    assert.deepEqual(await invoke(settings, 'auth_update_profile', { name: 'x'.repeat(100_000) }), refusedAsBadRequest);
    assert.deepEqual(await requestsTo(context.service, '/api/auth/profile'), []);

    await submitForm(settings, { [NAME_EDIT]: 'Vịt Con 7' }, '[data-save]');
    await waitFor(async () => (await text(settings)).includes('Vịt Con 7') && !(await settings.$(NAME_EDIT)), { what: 'the saved name' });
    const [sent] = await requestsTo(context.service, '/api/auth/profile');
    assert.deepEqual(JSON.parse(sent.body), { name: 'Vịt Con 7' });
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
    // The service demands sign-in, as the page's own copy of that decision says: the page asks it
    // again at each load.
    const required = JSON.stringify({ authRequired: true, killSwitch: false });
    await context.service.control('faults', [{ method: 'GET', path: '/api/config/app', status: 200, body: required }]);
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
