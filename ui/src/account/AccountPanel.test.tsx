import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { catalogueFor } from '../i18n/catalogue';
import type { AuthMe } from '../ipc/records';
import { useSettingsStore } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import { AccountPanel } from './AccountPanel';
import { AuthGate } from './AuthGate';
import { resetAuthStore } from './authStore';

const T = catalogueFor('en');
const refuse = (message: string) => () => {
  throw { code: 'Auth', message };
};

const profile: AuthMe = {
  email: 'ann@example.com',
  email_verified: true,
  name: null,
  age: 31,
  devices: [
    { id: 'abcdef1234567', device_name: null, last_seen_at: 't', current: true },
    { id: 'other-session', device_name: 'Bàn học', last_seen_at: 't', current: false },
  ],
};

describe('AccountPanel', () => {
  const shell = withFakeShell('settings');
  beforeEach(() => {
    resetAuthStore();
    useSettingsStore.getState().setLanguage('en');
  });

  const signedIn = () => {
    shell().on('get_auth_status', () => ({ logged_in: true, email: 'ann@example.com' }));
    shell().on('auth_me', () => profile);
  };

  it('signs in with the trimmed e-mail and follows "auth://changed" back to the login screen', async () => {
    shell().on('get_auth_status', () => ({ logged_in: false, email: null }));
    shell().on('auth_login', (args) => ({ logged_in: true, email: args.email }));
    shell().on('auth_me', () => profile);
    render(<AccountPanel />);
    fireEvent.change(await screen.findByPlaceholderText(T.authEmailPlaceholder), { target: { value: '  ann@example.com ' } });
    fireEvent.change(screen.getByPlaceholderText(T.authPasswordPlaceholder), { target: { value: ' pw ' } });
    fireEvent.click(screen.getByRole('button', { name: T.authLoginSubmit }));
    expect(await screen.findByText('ann@example.com')).toBeTruthy();
    expect(shell().calls.find((call) => call.command === 'auth_login')?.args).toEqual({ email: 'ann@example.com', password: ' pw ' });

    act(() => shell().fire('auth://changed', { logged_in: false, email: null }));
    expect(await screen.findByPlaceholderText(T.authEmailPlaceholder)).toBeTruthy();
  });

  it('explains a refusal over unsynced progress and discards it only after a confirmation', async () => {
    let discarded = false;
    shell().on('get_auth_status', () => ({ logged_in: false, email: null }));
    shell().on('auth_login', (args) => {
      if (!discarded) throw { code: 'Auth', message: 'sync_pending' };
      return { logged_in: true, email: args.email };
    });
    shell().on('auth_discard_unsynced', () => {
      discarded = true;
      return null;
    });
    shell().on('auth_me', () => profile);
    render(<AccountPanel />);
    fireEvent.change(await screen.findByPlaceholderText(T.authEmailPlaceholder), { target: { value: 'bob@example.com' } });
    fireEvent.change(screen.getByPlaceholderText(T.authPasswordPlaceholder), { target: { value: 'pw-bob' } });
    fireEvent.click(screen.getByRole('button', { name: T.authLoginSubmit }));
    expect(await screen.findByText(T.authErrUnsyncedOnDevice)).toBeTruthy();
    expect(screen.queryByText(T.authErrSyncPending)).toBeNull();

    fireEvent.click(screen.getByTestId('discard-unsynced'));
    expect(shell().calls.some((call) => call.command === 'auth_discard_unsynced')).toBe(false);
    fireEvent.click(screen.getByRole('button', { name: T.authDiscardKeep }));
    fireEvent.click(screen.getByTestId('discard-unsynced'));
    fireEvent.click(screen.getByTestId('discard-unsynced-confirm'));
    expect(await screen.findByText(T.authDiscardDone)).toBeTruthy();
    expect(shell().calls.filter((call) => call.command === 'auth_discard_unsynced')).toHaveLength(1);

    fireEvent.click(screen.getByRole('button', { name: T.authLoginSubmit }));
    expect(await screen.findByText('bob@example.com')).toBeTruthy();
  });

  it('shows the refusal as one line of text', async () => {
    shell().on('get_auth_status', () => ({ logged_in: false, email: null }));
    shell().on('auth_login', refuse('invalid_credentials'));
    render(<AccountPanel />);
    fireEvent.change(await screen.findByPlaceholderText(T.authEmailPlaceholder), { target: { value: 'ann@example.com' } });
    fireEvent.change(screen.getByPlaceholderText(T.authPasswordPlaceholder), { target: { value: 'wrong' } });
    fireEvent.click(screen.getByRole('button', { name: T.authLoginSubmit }));
    expect(await screen.findByText(T.authErrInvalidCredentials)).toBeTruthy();
  });

  it.each(['en', 'vi'] as const)('checks the e-mail and password before sending them (%s)', async (language) => {
    useSettingsStore.getState().setLanguage(language);
    const texts = catalogueFor(language);
    shell().on('get_auth_status', () => ({ logged_in: false, email: null }));
    shell().on('auth_login', refuse('invalid_credentials'));
    render(<AccountPanel />);
    const email = await screen.findByPlaceholderText(texts.authEmailPlaceholder);
    const password = screen.getByPlaceholderText(texts.authPasswordPlaceholder);
    const submit = screen.getByRole('button', { name: texts.authLoginSubmit });
    const messageOf = (field: HTMLElement) => document.getElementById(field.getAttribute('aria-describedby') ?? '')?.textContent;
    const cases = [
      { email: '', password: '', emailError: texts.authErrEmailRequired, passwordError: texts.authErrPasswordRequired },
      { email: '   ', password: 'pw', emailError: texts.authErrEmailRequired, passwordError: undefined },
      { email: 'ann.example.com', password: 'pw', emailError: texts.authErrEmailMalformed, passwordError: undefined },
      { email: 'ann@example.com', password: '', emailError: undefined, passwordError: texts.authErrPasswordRequired },
      { email: `${'\u00e9'.repeat(243)}@example.com`, password: 'pw', emailError: texts.authErrEmailTooLong, passwordError: undefined },
      { email: 'ann@example.com', password: '\u{1F511}'.repeat(1025), emailError: undefined, passwordError: texts.authErrPasswordTooLong },
    ];
    for (const c of cases) {
      fireEvent.change(email, { target: { value: c.email } });
      fireEvent.change(password, { target: { value: c.password } });
      fireEvent.click(submit);
      await waitFor(() => expect(messageOf(email)).toBe(c.emailError));
      expect(messageOf(password)).toBe(c.passwordError);
    }
    expect(shell().calls.some((call) => call.command === 'auth_login')).toBe(false);
    expect(screen.queryByText(texts.authErrInvalidCredentials)).toBeNull();

    fireEvent.change(password, { target: { value: 'pw' } });
    fireEvent.click(submit);
    expect(await screen.findByText(texts.authErrInvalidCredentials)).toBeTruthy();
    expect(email).not.toHaveAttribute('aria-invalid');
    expect(password).not.toHaveAttribute('aria-invalid');
  });

  it('offers the forced sign-out only after "sync_pending"', async () => {
    signedIn();
    shell().on('auth_logout', (args) => (args.force ? null : refuse('device_busy_retry')()));
    render(<AccountPanel />);
    fireEvent.click(await screen.findByRole('button', { name: T.accountSignOut }));
    expect(await screen.findByText(T.authErrDeviceBusy)).toBeTruthy();
    expect(screen.queryByText(T.accountSignOutForce)).toBeNull();

    shell().on('auth_logout', (args) => (args.force ? null : refuse('sync_pending')()));
    fireEvent.click(screen.getByRole('button', { name: T.accountSignOut }));
    fireEvent.click(await screen.findByText(T.accountSignOutForce));
    await waitFor(() => expect(shell().calls.filter((call) => call.command === 'auth_logout').at(-1)?.args).toEqual({ force: true }));
  });

  it('offers Google sign-in only when the build can do it', async () => {
    shell().on('get_auth_status', () => ({ logged_in: false, email: null }));
    shell().on('is_google_sign_in_enabled', () => false);
    const { unmount } = render(<AccountPanel />);
    await screen.findByRole('button', { name: T.authLoginSubmit });
    await waitFor(() => expect(shell().calls.some((call) => call.command === 'is_google_sign_in_enabled')).toBe(true));
    expect(screen.queryByText(T.authContinueGoogle)).toBeNull();
    expect(screen.queryByText(T.authOrDivider)).toBeNull();
    unmount();

    shell().on('is_google_sign_in_enabled', () => true);
    render(<AccountPanel />);
    expect(await screen.findByText(T.authContinueGoogle)).toBeTruthy();
    expect(screen.getByText(T.authOrDivider)).toBeTruthy();
  });

  it('names the account a Google sign-in chose and syncs only once the user confirms it', async () => {
    let pending = true;
    shell().on('get_auth_status', () => ({ logged_in: false, email: null }));
    shell().on('is_google_sign_in_enabled', () => true);
    shell().on('oauth_login_google', () => ({ logged_in: true, email: 'google.user@example.com' }));
    shell().on('is_sync_confirmation_pending', () => pending);
    shell().on('confirm_sync_account', () => {
      pending = false;
      return null;
    });
    shell().on('get_sync_status', () => ({ last_attempt_at_ms: 1, ok: true, last_error: null }));
    shell().on('auth_me', () => profile);
    render(<AccountPanel />);
    fireEvent.click(await screen.findByText(T.authContinueGoogle));

    const prompt = await screen.findByTestId('sync-confirm');
    expect(prompt.textContent).toContain('Signed in as google.user@example.com');
    expect(screen.queryByText(T.syncStatusOk)).toBeNull();
    fireEvent.click(screen.getByTestId('sync-confirm-accept'));
    await waitFor(() => expect(screen.queryByTestId('sync-confirm')).toBeNull());
    expect(shell().calls.find((call) => call.command === 'confirm_sync_account')?.args).toEqual({
      email: 'google.user@example.com',
    });
    expect(await screen.findByText(T.syncStatusOk)).toBeTruthy();
  });

  it('signs an account that is not the user\'s out without a last sync', async () => {
    signedIn();
    shell().on('is_sync_confirmation_pending', () => true);
    shell().on('auth_logout', () => null);
    render(<AccountPanel />);
    fireEvent.click(await screen.findByTestId('sync-confirm-reject'));
    await waitFor(() => expect(shell().calls.find((call) => call.command === 'auth_logout')?.args).toEqual({ force: true }));
    expect(shell().calls.some((call) => call.command === 'confirm_sync_account')).toBe(false);
  });

  it('lists the devices, names this one by its id, and signs another out', async () => {
    signedIn();
    shell().on('auth_logout_device', () => null);
    render(<AccountPanel />);
    expect(await screen.findByText(`abcdef12 (${T.accountThisDevice})`)).toBeTruthy();
    expect(screen.getByText('Bàn học')).toBeTruthy();
    expect(screen.getAllByRole('button', { name: T.accountLogOutDevice })).toHaveLength(1);
    fireEvent.click(screen.getByRole('button', { name: T.accountLogOutDevice }));
    await waitFor(() => expect(shell().calls.filter((call) => call.command === 'auth_me')).toHaveLength(2));
    expect(shell().calls.find((call) => call.command === 'auth_logout_device')?.args).toEqual({ sessionId: 'other-session' });
  });

  it('refuses a blank name, a short password and over-long fields without asking the service', async () => {
    shell().on('get_auth_status', () => ({ logged_in: false, email: null }));
    render(<AccountPanel />);
    fireEvent.click(await screen.findByRole('button', { name: T.authCreateAccount }));
    fireEvent.change(screen.getByPlaceholderText(T.authNamePlaceholder), { target: { value: '   ' } });
    fireEvent.click(screen.getByRole('button', { name: T.authRegisterSubmit }));
    expect(await screen.findByText(T.authErrInvalidName)).toBeTruthy();
    fireEvent.change(screen.getByPlaceholderText(T.authNamePlaceholder), { target: { value: 'Vịt' } });
    const password = screen.getByPlaceholderText(T.authPasswordPlaceholderMin);
    fireEvent.change(password, { target: { value: '1234567' } });
    fireEvent.click(screen.getByRole('button', { name: T.authRegisterSubmit }));
    expect(await screen.findByText(T.authPasswordTooShort)).toBeTruthy();
    fireEvent.change(password, { target: { value: 'x'.repeat(1025) } });
    fireEvent.click(screen.getByRole('button', { name: T.authRegisterSubmit }));
    expect(await screen.findByText(T.authErrPasswordTooLong)).toBeTruthy();
    fireEvent.change(password, { target: { value: 'x'.repeat(1024) } });
    fireEvent.change(screen.getByPlaceholderText(T.authEmailPlaceholder), { target: { value: `${'a'.repeat(243)}@example.com` } });
    fireEvent.click(screen.getByRole('button', { name: T.authRegisterSubmit }));
    expect(await screen.findByText(T.authErrEmailTooLong)).toBeTruthy();
    expect(shell().calls.some((call) => call.command === 'auth_register')).toBe(false);
  });
  const messageOf = (field: HTMLElement) => document.getElementById(field.getAttribute('aria-describedby') ?? '')?.textContent;

  it.each(['en', 'vi'] as const)('checks the reset form\'s e-mail before asking for a link (%s)', async (language) => {
    useSettingsStore.getState().setLanguage(language);
    const texts = catalogueFor(language);
    shell().on('get_auth_status', () => ({ logged_in: false, email: null }));
    shell().on('auth_forgot', () => null);
    render(<AccountPanel />);
    fireEvent.click(await screen.findByRole('button', { name: texts.authForgotLink }));
    const email = screen.getByPlaceholderText(texts.authEmailPlaceholder);
    const submit = screen.getByRole('button', { name: texts.authForgotSubmit });
    for (const [typed, message] of [
      ['', texts.authErrEmailRequired],
      ['  ', texts.authErrEmailRequired],
      ['ann.example.com', texts.authErrEmailMalformed],
      ['ann@b@example.com', texts.authErrEmailMalformed],
      [`${'a'.repeat(243)}@example.com`, texts.authErrEmailTooLong],
    ]) {
      fireEvent.change(email, { target: { value: typed } });
      fireEvent.click(submit);
      await waitFor(() => expect(messageOf(email)).toBe(message));
    }
    expect(shell().calls.some((call) => call.command === 'auth_forgot')).toBe(false);
    expect(screen.queryByText(texts.authForgotSent)).toBeNull();

    fireEvent.change(email, { target: { value: ' ann@example.com ' } });
    fireEvent.click(submit);
    expect(await screen.findByText(texts.authForgotSent)).toBeTruthy();
    expect(shell().calls.find((call) => call.command === 'auth_forgot')?.args).toEqual({ email: 'ann@example.com' });
  });

  it.each(['en', 'vi'] as const)('checks every registration field under the field itself (%s)', async (language) => {
    useSettingsStore.getState().setLanguage(language);
    const texts = catalogueFor(language);
    shell().on('get_auth_status', () => ({ logged_in: false, email: null }));
    shell().on('auth_register', () => null);
    render(<AccountPanel />);
    fireEvent.click(await screen.findByRole('button', { name: texts.authCreateAccount }));
    const name = screen.getByPlaceholderText(texts.authNamePlaceholder);
    const email = screen.getByPlaceholderText(texts.authEmailPlaceholder);
    const password = screen.getByPlaceholderText(texts.authPasswordPlaceholderMin);
    const submit = screen.getByRole('button', { name: texts.authRegisterSubmit });
    const cases = [
      { name: '', email: '', password: '', refused: [texts.authErrInvalidName, texts.authErrEmailRequired, texts.authPasswordTooShort] },
      { name: 'x'.repeat(101), email: 'ann', password: '\u{1F511}'.repeat(7), refused: [texts.authErrNameTooLong, texts.authErrEmailMalformed, texts.authPasswordTooShort] },
      { name: '\u1EA1'.repeat(100), email: 'a@b', password: 'x'.repeat(1025), refused: [undefined, undefined, texts.authErrPasswordTooLong] },
    ];
    for (const c of cases) {
      fireEvent.change(name, { target: { value: c.name } });
      fireEvent.change(email, { target: { value: c.email } });
      fireEvent.change(password, { target: { value: c.password } });
      fireEvent.click(submit);
      await waitFor(() => expect([messageOf(name), messageOf(email), messageOf(password)]).toEqual(c.refused));
    }
    expect(shell().calls.some((call) => call.command === 'auth_register')).toBe(false);

    fireEvent.change(name, { target: { value: ` ${'\u1EA1'.repeat(100)} ` } });
    fireEvent.change(password, { target: { value: '\u{1F511}'.repeat(8) } });
    fireEvent.click(submit);
    expect(await screen.findByText(texts.authCheckEmailTitle)).toBeTruthy();
    expect(shell().calls.find((call) => call.command === 'auth_register')?.args).toMatchObject({ name: '\u1EA1'.repeat(100), email: 'a@b' });
  });

  it('bounds the profile name before saving it', async () => {
    signedIn();
    shell().on('auth_update_profile', () => null);
    render(<AccountPanel />);
    fireEvent.click(await screen.findByRole('button', { name: T.accountEditProfile }));
    const name = screen.getByLabelText(T.accountNameLabel);
    fireEvent.change(name, { target: { value: 'x'.repeat(101) } });
    fireEvent.click(screen.getByRole('button', { name: T.accountSaveProfile }));
    await waitFor(() => expect(messageOf(name)).toBe(T.authErrNameTooLong));
    fireEvent.change(name, { target: { value: '   ' } });
    fireEvent.click(screen.getByRole('button', { name: T.accountSaveProfile }));
    await waitFor(() => expect(messageOf(name)).toBe(T.authErrInvalidName));
    expect(shell().calls.some((call) => call.command === 'auth_update_profile')).toBe(false);

    fireEvent.change(name, { target: { value: 'x'.repeat(100) } });
    fireEvent.click(screen.getByRole('button', { name: T.accountSaveProfile }));
    await waitFor(() => expect(screen.queryByLabelText(T.accountNameLabel)).toBeNull());
    expect(shell().calls.find((call) => call.command === 'auth_update_profile')?.args).toEqual({ name: 'x'.repeat(100) });
  });
});

describe('AuthGate', () => {
  const shell = withFakeShell('settings');
  beforeEach(() => resetAuthStore());

  it('shows the login screen until someone signs in, then the application', async () => {
    shell().on('get_auth_status', () => ({ logged_in: false, email: null }));
    render(
      <AuthGate>
        <p>the application</p>
      </AuthGate>,
    );
    expect(await screen.findByPlaceholderText(T.authEmailPlaceholder)).toBeTruthy();
    act(() => shell().fire('auth://changed', { logged_in: true, email: 'ann@example.com' }));
    expect(await screen.findByText('the application')).toBeTruthy();
  });

  it('asks for the confirmation of an account the user did not type before the application shows', async () => {
    shell().on('get_auth_status', () => ({ logged_in: true, email: 'google.user@example.com' }));
    shell().on('is_sync_confirmation_pending', () => true);
    shell().on('confirm_sync_account', () => null);
    render(
      <AuthGate>
        <p>the application</p>
      </AuthGate>,
    );
    expect((await screen.findByTestId('sync-confirm')).textContent).toContain('google.user@example.com');
    expect(screen.queryByText('the application')).toBeNull();
    fireEvent.click(screen.getByTestId('sync-confirm-accept'));
    expect(await screen.findByText('the application')).toBeTruthy();
  });
});
