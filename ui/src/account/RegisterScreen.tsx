// Registration: name (with a dice for a random one), e-mail and password, then a reminder to
// confirm the address with the offer to send the e-mail again.
import { useState, type FormEvent } from 'react';
import { getStoredFirstTouchUtm } from '../analytics/attribution';
import { useT } from '../i18n/catalogue';
import { authRegister } from '../ipc/commands';
import { Button } from '../widgets/Button';
import { AuthLayout, type MascotEmotion } from './AuthLayout';
import { CheckedInput } from './CheckedInput';
import { CredentialFields } from './CredentialFields';
import { anyFieldError, authErrorText, registrationFieldErrors, type RegistrationFieldErrors } from './authRules';
import { useAuthStore } from './authStore';
import { RandomNameButton } from './RandomNameButton';
import { OAuthButtons } from './OAuthButtons';
import { useSadMascot } from './useSadMascot';

const NO_FIELD_ERRORS: RegistrationFieldErrors = { name: null, email: null, password: null };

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
  const [fieldErrors, setFieldErrors] = useState(NO_FIELD_ERRORS);

  const fail = (text: string) => {
    setError(text);
    makeSad();
  };

  const register = () =>
    authRegister(email.trim(), password, name.trim(), getStoredFirstTouchUtm() ?? undefined);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    setError(null);
    const refused = registrationFieldErrors(name, email, password);
    setFieldErrors(refused);
    if (anyFieldError(refused)) return makeSad();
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
      <form className="auth-form" noValidate onSubmit={(event) => void submit(event)}>
        <CheckedInput
          autoFocus
          placeholder={T.authNamePlaceholder}
          value={name}
          error={fieldErrors.name && T[fieldErrors.name]}
          beside={<RandomNameButton onPick={setName} />}
          onChange={(event) => setName(event.target.value)}
        />
        <CredentialFields
          email={email}
          password={password}
          emailPlaceholder={T.authEmailPlaceholder}
          passwordPlaceholder={T.authPasswordPlaceholderMin}
          emailError={fieldErrors.email && T[fieldErrors.email]}
          passwordError={fieldErrors.password && T[fieldErrors.password]}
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
