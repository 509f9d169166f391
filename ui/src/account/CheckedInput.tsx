// An input of the account forms with the message, from the catalogue, of what its form refuses in
// it: shown under the field and tied to it, so no browser bubble speaks in another language.
// `beside` (buttons that act on the field) stands in one row with it.
import { useId, type ReactNode } from 'react';
import { CuteInput, type CuteInputProps } from '../widgets/CuteInput';

interface CheckedInputProps extends CuteInputProps {
  error?: string | null;
  beside?: ReactNode;
}

export function CheckedInput({ error, beside, ...input }: CheckedInputProps) {
  const errorId = useId();
  const field = (
    <CuteInput {...input} aria-invalid={error ? true : undefined} aria-describedby={error ? errorId : undefined} />
  );
  return (
    <>
      {beside ? (
        <div className="auth-name-row">
          {field}
          {beside}
        </div>
      ) : (
        field
      )}
      {error && (
        <p id={errorId} className="auth-error">
          {error}
        </p>
      )}
    </>
  );
}
