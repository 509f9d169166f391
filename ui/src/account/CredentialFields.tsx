// The e-mail and password inputs that sign-in and registration share; the password's focus
// turns the mascot away.
import { CuteInput } from '../widgets/CuteInput';

interface CredentialFieldsProps {
  email: string;
  password: string;
  passwordPlaceholder: string;
  emailPlaceholder: string;
  autoFocus?: boolean;
  onEmail: (value: string) => void;
  onPassword: (value: string) => void;
  onPasswordFocus: (focused: boolean) => void;
}

export function CredentialFields(props: CredentialFieldsProps) {
  return (
    <>
      <CuteInput
        type="email"
        icon="mail"
        autoFocus={props.autoFocus}
        placeholder={props.emailPlaceholder}
        value={props.email}
        onChange={(event) => props.onEmail(event.target.value)}
      />
      <CuteInput
        type="password"
        icon="lock"
        placeholder={props.passwordPlaceholder}
        value={props.password}
        onChange={(event) => props.onPassword(event.target.value)}
        onFocus={() => props.onPasswordFocus(true)}
        onBlur={() => props.onPasswordFocus(false)}
      />
    </>
  );
}
