import { catalogueFor } from '../i18n/catalogue';
import { STORAGE_KEYS } from '../storage/localStorage';
import { withFakeShell } from '../testing/fakeShell';
import { applyRemoteConfig, authErrorText, decideGate, isAuthRequired, randomDisplayName, shouldReboot } from './authRules';

const T = catalogueFor('en');

describe('authErrorText', () => {
  it.each([
    ['invalid_credentials', T.authErrInvalidCredentials],
    ['email_unverified', T.authErrEmailUnverified],
    ['not_logged_in', T.authErrSessionExpired],
    ['session_expired', T.authErrSessionExpired],
    ['sync_pending', T.authErrSyncPending],
    ['device_busy_retry', T.authErrDeviceBusy],
    ['oauth_state_mismatch', T.authErrOAuthState],
    ['oauth_unavailable', T.authErrOAuthMisconfigured],
    ['app_data_dir: no folder', T.authErrGeneric],
    ['toString', T.authErrGeneric],
  ])('%s', (message, text) => {
    expect(authErrorText({ code: 'Auth', message }, T)).toBe(text);
  });

  it('tells a refusal from a full disk as such', () => {
    expect(authErrorText({ code: 'DiskFull', message: 'database or disk is full' }, T)).toBe(T.diskFull);
  });

  it('reads a rejection that is not an error record as generic', () => {
    expect(authErrorText('IPC call timed out after 10000ms', T)).toBe(T.authErrGeneric);
  });
});

describe('randomDisplayName', () => {
  it('never yields 0 or 1000 and picks from both lists', () => {
    expect(randomDisplayName(['Happy', 'Brave'], ['Duck'], () => 0)).toBe('Happy Duck 1');
    expect(randomDisplayName(['Happy', 'Brave'], ['Duck'], () => 0.999999)).toBe('Brave Duck 999');
  });
});

describe('gate rules', () => {
  it.each([
    [undefined, null, true],
    [null, 'a@b.c', false],
    ['a@b.c', 'x@y.z', true],
    ['a@b.c', 'a@b.c', false],
    ['a@b.c', null, true],
  ] as const)('shouldReboot(%s, %s) is %s', (previous, current, expected) => {
    expect(shouldReboot(previous, current)).toBe(expected);
  });

  it('maps the phases to what the gate shows', () => {
    expect([decideGate('checking'), decideGate('anon'), decideGate('authed')]).toEqual(['loading', 'login', 'app']);
  });
});

describe('applyRemoteConfig', () => {
  const shell = withFakeShell('settings');

  it.each([
    [true, false, '1'],
    [true, true, '0'],
    [false, false, '0'],
  ])('auth_required %s with kill_switch %s stores %s', async (authRequired, killSwitch, stored) => {
    shell().on('fetch_app_config', () => ({ auth_required: authRequired, kill_switch: killSwitch, min_app_version: null }));
    await applyRemoteConfig();
    expect(localStorage.getItem(STORAGE_KEYS.authRequired)).toBe(stored);
  });

  it('keeps the stored decision when the service cannot be reached', async () => {
    localStorage.setItem(STORAGE_KEYS.authRequired, '1');
    shell().on('fetch_app_config', () => {
      throw { code: 'Network', message: "couldn't reach the config server: timeout" };
    });
    await applyRemoteConfig();
    expect(isAuthRequired()).toBe(true);
  });
});
