// Sign-in with e-mail and password, with links to registration and password reset.
import { useState, type FormEvent } from 'react';
import { useT } from '../i18n/catalogue';
import { authLogin } from '../ipc/commands';
import { Button } from '../widgets/Button';
import { AuthLayout, type MascotEmotion } from './AuthLayout';
import { CredentialFields } from './CredentialFields';
import { authErrorText, errorReason, signInFieldErrors, type SignInFieldErrors } from './authRules';
import { useAuthStore } from './authStore';
import { OAuthButtons } from './OAuthButtons';
import { UnsyncedWayOut } from './UnsyncedWayOut';

export function LoginScreen({ onRegister, onForgot }: { onRegister: () => void; onForgot: () => void }) {
  const T = useT();
  const setLoggedIn = useAuthStore((state) => state.setLoggedIn);
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [busy, setBusy] = useState(false);
  const [success, setSuccess] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [passwordFocused, setPasswordFocused] = useState(false);
  const [unsynced, setUnsynced] = useState(false);
  const [notice, setNotice] = useState<string | null>(null);
  const [fieldErrors, setFieldErrors] = useState<SignInFieldErrors>({ email: null, password: null });

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    setError(null);
    setNotice(null);
    const refused = signInFieldErrors(email, password);
    setFieldErrors(refused);
    if (refused.email || refused.password) return;
    setBusy(true);
    try {
      const status = await authLogin(email.trim(), password);
      setSuccess(true);
      setLoggedIn(status.email);
    } catch (reason) {
      const refusedForUnsynced = errorReason(reason) === 'sync_pending';
      setUnsynced(refusedForUnsynced);
      setError(refusedForUnsynced ? null : authErrorText(reason, T));
    } finally {
      setBusy(false);
    }
  };

  const emotion: MascotEmotion = passwordFocused
    ? 'password'
    : busy
      ? 'thinking'
      : success
        ? 'happy'
        : error
          ? 'sad'
          : 'idle';

  return (
    <AuthLayout mascotEmotion={emotion}>
      <h2>{T.authLoginTitle}</h2>
      <form className="auth-form" noValidate onSubmit={(event) => void submit(event)}>
        <CredentialFields
          email={email}
          password={password}
          emailPlaceholder={T.authEmailPlaceholder}
          passwordPlaceholder={T.authPasswordPlaceholder}
          autoFocus
          emailError={fieldErrors.email && T[fieldErrors.email]}
          passwordError={fieldErrors.password && T[fieldErrors.password]}
          onEmail={setEmail}
          onPassword={setPassword}
          onPasswordFocus={setPasswordFocused}
        />
        {error && <p className="auth-error">{error}</p>}
        {unsynced && (
          <UnsyncedWayOut
            onDiscarded={() => {
              setUnsynced(false);
              setNotice(T.authDiscardDone);
            }}
          />
        )}
        {notice && <p className="auth-notice">{notice}</p>}
        <Button type="submit" disabled={busy}>
          {busy ? T.authLoggingIn : T.authLoginSubmit}
        </Button>
      </form>
      <div className="auth-links">
        <Button variant="ghost" size="sm" onClick={onRegister}>
          {T.authCreateAccount}
        </Button>
        <Button variant="ghost" size="sm" onClick={onForgot}>
          {T.authForgotLink}
        </Button>
      </div>
      <OAuthButtons
        onSuccess={(signedIn) => {
          setSuccess(true);
          setLoggedIn(signedIn);
        }}
      />
    </AuthLayout>
  );
}
