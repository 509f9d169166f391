// The account screens' rules: error texts, random names, the sign-in gate and the remote switch
// that demands sign-in.
import { fetchAppConfig } from '../ipc/commands';
import { parseIpcError } from '../ipc/ipcError';
import type { Catalogue, TextKey } from '../i18n/catalogue';
import { STORAGE_KEYS, storageGet, storageSet } from '../storage/localStorage';

const ERROR_KEYS: Readonly<Record<string, TextKey>> = {
  invalid_credentials: 'authErrInvalidCredentials',
  email_unverified: 'authErrEmailUnverified',
  device_limit: 'authErrDeviceLimit',
  rate_limited: 'authErrRateLimited',
  bad_request: 'authErrBadRequest',
  not_logged_in: 'authErrSessionExpired',
  session_expired: 'authErrSessionExpired',
  keychain: 'authErrKeychain',
  network: 'authErrNetwork',
  oauth_state_mismatch: 'authErrOAuthState',
  oauth_browser_failed: 'authErrOAuthBrowser',
  oauth_in_progress: 'authErrOAuthInProgress',
  oauth_email_unverified: 'authErrOAuthEmailUnverified',
  oauth_exchange_failed: 'authErrOAuthExchangeFailed',
  oauth_unavailable: 'authErrOAuthMisconfigured',
  sync_pending: 'authErrSyncPending',
  device_busy_retry: 'authErrDeviceBusy',
};

/** The one line shown for a refused account command, chosen by the error's reason text. */
export function authErrorText(reason: unknown, T: Catalogue): string {
  const { message } = parseIpcError(reason);
  return T[Object.prototype.hasOwnProperty.call(ERROR_KEYS, message) ? ERROR_KEYS[message] : 'authErrGeneric'];
}

export function errorReason(reason: unknown): string {
  return parseIpcError(reason).message;
}

export interface SignInFieldErrors {
  email: TextKey | null;
  password: TextKey | null;
}

const EMAIL_SHAPE = /^[^\s@]+@[^\s@]+$/;
// The same bounds as the back end's, in characters (code points), so that it never has to refuse.
const MAX_EMAIL_CHARS = 254;
const MAX_PASSWORD_CHARS = 1024;

const longerThan = (text: string, max: number) => text.length > max && [...text].length > max;

/** The address, trimmed, is longer than any mail path carries. */
export const isEmailTooLong = (email: string) => longerThan(email.trim(), MAX_EMAIL_CHARS);

export const isPasswordTooLong = (password: string) => longerThan(password, MAX_PASSWORD_CHARS);

/** What keeps a sign-in from being sent: the service would only answer "wrong e-mail or password". */
export function signInFieldErrors(email: string, password: string): SignInFieldErrors {
  const trimmed = email.trim();
  return {
    email:
      trimmed === ''
        ? 'authErrEmailRequired'
        : isEmailTooLong(trimmed)
          ? 'authErrEmailTooLong'
          : EMAIL_SHAPE.test(trimmed)
            ? null
            : 'authErrEmailMalformed',
    password: password === '' ? 'authErrPasswordRequired' : isPasswordTooLong(password) ? 'authErrPasswordTooLong' : null,
  };
}

/** "Adjective Animal N" with N from 1 to 999. */
export function randomDisplayName(
  adjectives: readonly string[],
  animals: readonly string[],
  random: () => number = Math.random,
): string {
  const pick = (list: readonly string[]) => list[Math.floor(random() * list.length)];
  const number = 1 + Math.floor(random() * 999);
  return `${pick(adjectives)} ${pick(animals)} ${number}`;
}

export type AuthPhase = 'checking' | 'anon' | 'authed';

export function decideGate(phase: AuthPhase): 'loading' | 'login' | 'app' {
  if (phase === 'checking') return 'loading';
  return phase === 'anon' ? 'login' : 'app';
}

/**
 * Whether a window root re-runs its start-up: always the first time (previous undefined), never
 * after a first start without an e-mail, and whenever the e-mail changes after one with an e-mail.
 */
export function shouldReboot(previous: string | null | undefined, current: string | null): boolean {
  if (previous === undefined) return true;
  if (previous === null) return false;
  return previous !== current;
}

export function isAuthRequired(): boolean {
  return storageGet(STORAGE_KEYS.authRequired) === '1';
}

/** Asks the service whether sign-in is required; a failure keeps the stored decision. */
export async function applyRemoteConfig(): Promise<void> {
  try {
    const config = await fetchAppConfig();
    storageSet(STORAGE_KEYS.authRequired, config.auth_required && !config.kill_switch ? '1' : '0');
  } catch {
    // Offline or refused: the last decision stays in force.
  }
}
