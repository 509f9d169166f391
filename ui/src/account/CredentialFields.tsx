// The e-mail and password inputs that sign-in and registration share, each with its own message
// when the form refuses it; the password's focus turns the mascot away.
import { CheckedInput } from './CheckedInput';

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
  return (
    <>
      <CheckedInput
        type="email"
        icon="mail"
        autoFocus={props.autoFocus}
        placeholder={props.emailPlaceholder}
        value={props.email}
        error={props.emailError}
        onChange={(event) => props.onEmail(event.target.value)}
      />
      <CheckedInput
        type="password"
        icon="lock"
        placeholder={props.passwordPlaceholder}
        value={props.password}
        error={props.passwordError}
        onChange={(event) => props.onPassword(event.target.value)}
        onFocus={() => props.onPasswordFocus(true)}
        onBlur={() => props.onPasswordFocus(false)}
      />
    </>
  );
}
