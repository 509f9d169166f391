// Shown when a sign-in is refused because the account that signed out last left progress that
// never synced: says so, and offers the one deliberate way out besides signing that account in
// again, discarding the progress after a clear confirmation.
import { useState } from 'react';
import { useT } from '../i18n/catalogue';
import { authDiscardUnsynced } from '../ipc/commands';
import { authErrorText } from './authRules';

export function UnsyncedWayOut({ onDiscarded }: { onDiscarded: () => void }) {
  const T = useT();
  const [confirming, setConfirming] = useState(false);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const discard = async () => {
    setBusy(true);
    setError(null);
    try {
      await authDiscardUnsynced();
      onDiscarded();
    } catch (reason) {
      setError(authErrorText(reason, T));
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className="auth-unsynced" data-testid="unsynced-way-out">
      <p className="auth-error">{T.authErrUnsyncedOnDevice}</p>
      {confirming ? (
        <>
          <p className="auth-error">{T.authDiscardConfirmText}</p>
          <button
            type="button"
            className="auth-force"
            data-testid="discard-unsynced-confirm"
            disabled={busy}
            onClick={() => void discard()}
          >
            {T.authDiscardConfirm}
          </button>
          <button type="button" className="auth-force" disabled={busy} onClick={() => setConfirming(false)}>
            {T.authDiscardKeep}
          </button>
        </>
      ) : (
        <button type="button" className="auth-force" data-testid="discard-unsynced" onClick={() => setConfirming(true)}>
          {T.authDiscardUnsynced}
        </button>
      )}
      {error && <p className="auth-error">{error}</p>}
    </div>
  );
}
