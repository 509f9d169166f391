// Asks the service for a password-reset e-mail; the notice does not tell whether the address has
// an account.
import { useState, type FormEvent } from 'react';
import { useT, type TextKey } from '../i18n/catalogue';
import { authForgot } from '../ipc/commands';
import { Button } from '../widgets/Button';
import { AuthLayout } from './AuthLayout';
import { CheckedInput } from './CheckedInput';
import { authErrorText, emailFieldError } from './authRules';
import { useSadMascot } from './useSadMascot';

export function ForgotPassword({ onBack }: { onBack: () => void }) {
  const T = useT();
  const [email, setEmail] = useState('');
  const [busy, setBusy] = useState(false);
  const [sent, setSent] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [sad, makeSad] = useSadMascot();
  const [emailError, setEmailError] = useState<TextKey | null>(null);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    setError(null);
    const refused = emailFieldError(email);
    setEmailError(refused);
    if (refused) return makeSad();
    setBusy(true);
    try {
      await authForgot(email.trim());
      setSent(true);
    } catch (reason) {
      setError(authErrorText(reason, T));
      makeSad();
    } finally {
      setBusy(false);
    }
  };

  return (
    <AuthLayout mascotEmotion={sent ? 'happy' : sad ? 'sad' : busy ? 'thinking' : 'idle'}>
      <h2>{T.authForgotTitle}</h2>
      {sent ? (
        <p>{T.authForgotSent}</p>
      ) : (
        <form className="auth-form" noValidate onSubmit={(event) => void submit(event)}>
          <CheckedInput
            type="email"
            icon="mail"
            autoFocus
            placeholder={T.authEmailPlaceholder}
            value={email}
            error={emailError && T[emailError]}
            onChange={(event) => setEmail(event.target.value)}
          />
          {error && <p className="auth-error">{error}</p>}
          <Button type="submit" disabled={busy}>
            {T.authForgotSubmit}
          </Button>
        </form>
      )}
      <Button variant="ghost" size="sm" onClick={onBack}>
        {T.authBackToLogin}
      </Button>
    </AuthLayout>
  );
}
