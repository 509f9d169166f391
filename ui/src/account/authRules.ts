// The account screens' rules: error texts, random names, the sign-in gate and the remote switch
// that demands sign-in.
import { fetchAppConfig } from '../ipc/commands';
import { errorText } from '../ipc/errorText';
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
  return errorText(reason, T, [], Object.prototype.hasOwnProperty.call(ERROR_KEYS, message) ? ERROR_KEYS[message] : 'authErrGeneric');
}

export function errorReason(reason: unknown): string {
  return parseIpcError(reason).message;
}

// What the back end checks too (src/auth/account_fields.h), so that it never has to refuse: the
// same shape, and the same bounds in characters (code points). White space is \s and U+0085.
const EMAIL_SHAPE = /^[^\s\u0085@]+@[^\s\u0085@]+$/;
const MAX_EMAIL_CHARS = 254;
const MAX_PASSWORD_CHARS = 1024;
export const MIN_PASSWORD_CHARS = 8;
const MAX_NAME_CHARS = 100;

const charCount = (text: string) => [...text].length;
const longerThan = (text: string, max: number) => text.length > max && charCount(text) > max;

/** Why the e-mail, trimmed as it is sent, cannot be sent, or null. */
export function emailFieldError(email: string): TextKey | null {
  const trimmed = email.trim();
  if (trimmed === '') return 'authErrEmailRequired';
  if (longerThan(trimmed, MAX_EMAIL_CHARS)) return 'authErrEmailTooLong';
  return EMAIL_SHAPE.test(trimmed) ? null : 'authErrEmailMalformed';
}

/** Why the display name, trimmed as it is sent, cannot be sent, or null. */
export function nameFieldError(name: string): TextKey | null {
  const trimmed = name.trim();
  if (trimmed === '') return 'authErrInvalidName';
  return longerThan(trimmed, MAX_NAME_CHARS) ? 'authErrNameTooLong' : null;
}

export interface SignInFieldErrors {
  email: TextKey | null;
  password: TextKey | null;
}

export interface RegistrationFieldErrors extends SignInFieldErrors {
  name: TextKey | null;
}

/** Whether any field of a form is refused. */
export const anyFieldError = (errors: object) => Object.values(errors).some((error) => error !== null);

/** What keeps a sign-in from being sent: the service would only answer "wrong e-mail or password". */
export function signInFieldErrors(email: string, password: string): SignInFieldErrors {
  return {
    email: emailFieldError(email),
    password: password === '' ? 'authErrPasswordRequired' : longerThan(password, MAX_PASSWORD_CHARS) ? 'authErrPasswordTooLong' : null,
  };
}

/** What keeps a registration from being sent. */
export function registrationFieldErrors(name: string, email: string, password: string): RegistrationFieldErrors {
  return {
    name: nameFieldError(name),
    email: emailFieldError(email),
    password:
      charCount(password) < MIN_PASSWORD_CHARS
        ? 'authPasswordTooShort'
        : longerThan(password, MAX_PASSWORD_CHARS)
          ? 'authErrPasswordTooLong'
          : null,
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
