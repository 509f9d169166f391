// The e-mail and password inputs that sign-in and registration share, each with its own message
// when the form refuses it; the password's focus turns the mascot away.
import { useId } from 'react';
import { CuteInput } from '../widgets/CuteInput';

interface CredentialFieldsProps {
  email: string;
  password: string;
  passwordPlaceholder: string;
  emailPlaceholder: string;
  autoFocus?: boolean;
  emailError?: string | null;
  passwordError?: string | null;
  onEmail: (value: string) => void;
  onPassword: (value: string) => void;
  onPasswordFocus: (focused: boolean) => void;
}

export function CredentialFields(props: CredentialFieldsProps) {
  const emailErrorId = useId();
  const passwordErrorId = useId();
  return (
    <>
      <CuteInput
        type="email"
        icon="mail"
        autoFocus={props.autoFocus}
        placeholder={props.emailPlaceholder}
        value={props.email}
        aria-invalid={props.emailError ? true : undefined}
        aria-describedby={props.emailError ? emailErrorId : undefined}
        onChange={(event) => props.onEmail(event.target.value)}
      />
      {props.emailError && (
        <p id={emailErrorId} className="auth-error">
          {props.emailError}
        </p>
      )}
      <CuteInput
        type="password"
        icon="lock"
        placeholder={props.passwordPlaceholder}
        value={props.password}
        aria-invalid={props.passwordError ? true : undefined}
        aria-describedby={props.passwordError ? passwordErrorId : undefined}
        onChange={(event) => props.onPassword(event.target.value)}
        onFocus={() => props.onPasswordFocus(true)}
        onBlur={() => props.onPasswordFocus(false)}
      />
      {props.passwordError && (
        <p id={passwordErrorId} className="auth-error">
          {props.passwordError}
        </p>
      )}
    </>
  );
}
