// Registration: name (with a dice for a random one), e-mail and password, then a reminder to
// confirm the address with the offer to send the e-mail again.
import { useState, type FormEvent } from 'react';
import { getStoredFirstTouchUtm } from '../analytics/attribution';
import { useT } from '../i18n/catalogue';
import { authRegister } from '../ipc/commands';
import { Button } from '../widgets/Button';
import { CuteInput } from '../widgets/CuteInput';
import { AuthLayout, type MascotEmotion } from './AuthLayout';
import { CredentialFields } from './CredentialFields';
import { authErrorText, isEmailTooLong, isPasswordTooLong } from './authRules';
import { useAuthStore } from './authStore';
import { RandomNameButton } from './RandomNameButton';
import { OAuthButtons } from './OAuthButtons';
import { useSadMascot } from './useSadMascot';

export const MIN_PASSWORD_LENGTH = 8;

export function RegisterScreen({ onBack }: { onBack: () => void }) {
  const T = useT();
  const setLoggedIn = useAuthStore((state) => state.setLoggedIn);
  const [name, setName] = useState('');
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [sent, setSent] = useState(false);
  const [resending, setResending] = useState(false);
  const [resent, setResent] = useState(false);
  const [passwordFocused, setPasswordFocused] = useState(false);
  const [sad, makeSad] = useSadMascot();

  const fail = (text: string) => {
    setError(text);
    makeSad();
  };

  const register = () =>
    authRegister(email.trim(), password, name.trim(), getStoredFirstTouchUtm() ?? undefined);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    setError(null);
    if (name.trim() === '') return fail(T.authErrInvalidName);
    if (isEmailTooLong(email)) return fail(T.authErrEmailTooLong);
    if (password.length < MIN_PASSWORD_LENGTH) return fail(T.authPasswordTooShort);
    if (isPasswordTooLong(password)) return fail(T.authErrPasswordTooLong);
    setBusy(true);
    try {
      await register();
      setSent(true);
    } catch (reason) {
      fail(authErrorText(reason, T));
    } finally {
      setBusy(false);
    }
  };

  const resend = async () => {
    setResending(true);
    setError(null);
    try {
      await register();
      setResent(true);
    } catch (reason) {
      fail(authErrorText(reason, T));
    } finally {
      setResending(false);
    }
  };

  if (sent) {
    return (
      <AuthLayout mascotEmotion="happy">
        <h2>{T.authCheckEmailTitle}</h2>
        <p>{T.authCheckEmailBody}</p>
        <p className="auth-email">{email}</p>
        <Button variant="secondary" disabled={resending} onClick={() => void resend()}>
          {T.authResendEmail}
        </Button>
        {resent && <p>{T.authResent}</p>}
        {error && <p className="auth-error">{error}</p>}
        <Button variant="ghost" onClick={onBack}>
          {T.authBackToLogin}
        </Button>
      </AuthLayout>
    );
  }

  const emotion: MascotEmotion = passwordFocused ? 'password' : busy ? 'thinking' : sad ? 'sad' : 'idle';
  return (
    <AuthLayout mascotEmotion={emotion}>
      <h2>{T.authRegisterTitle}</h2>
      <form className="auth-form" onSubmit={(event) => void submit(event)}>
        <div className="auth-name-row">
          <CuteInput
            autoFocus
            placeholder={T.authNamePlaceholder}
            value={name}
            onChange={(event) => setName(event.target.value)}
          />
          <RandomNameButton onPick={setName} />
        </div>
        <CredentialFields
          email={email}
          password={password}
          emailPlaceholder={T.authEmailPlaceholder}
          passwordPlaceholder={T.authPasswordPlaceholderMin}
          onEmail={setEmail}
          onPassword={setPassword}
          onPasswordFocus={setPasswordFocused}
        />
        {error && <p className="auth-error">{error}</p>}
        <Button type="submit" disabled={busy}>
          {busy ? T.authRegistering : T.authRegisterSubmit}
        </Button>
      </form>
      <Button variant="ghost" size="sm" onClick={onBack}>
        {T.authBackToLogin}
      </Button>
      <OAuthButtons onSuccess={setLoggedIn} />
    </AuthLayout>
  );
}
