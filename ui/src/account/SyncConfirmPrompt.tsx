// Shown after a sign-in whose account the user did not type (Google): names the account and asks
// before this device's words go to it, or signs it out when it is not the user's.
import { useState } from 'react';
import { t, useT } from '../i18n/catalogue';
import { authLogout, confirmSyncAccount } from '../ipc/commands';
import { Button } from '../widgets/Button';
import { authErrorText } from './authRules';
import './account.css';

export function SyncConfirmPrompt({ email, onConfirmed }: { email: string; onConfirmed: () => void }) {
  const T = useT();
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const act = async (action: () => Promise<unknown>, after: () => void) => {
    setBusy(true);
    setError(null);
    try {
      await action();
      after();
    } catch (reason) {
      setError(authErrorText(reason, T));
    } finally {
      setBusy(false);
    }
  };

  return (
    <section className="sync-confirm" data-testid="sync-confirm">
      <h3>{t(T.syncConfirmTitle, { email })}</h3>
      <p>{t(T.syncConfirmQuestion, { email })}</p>
      <div className="sync-confirm__actions">
        <Button
          data-testid="sync-confirm-accept"
          disabled={busy}
          onClick={() => void act(() => confirmSyncAccount(email), onConfirmed)}
        >
          {T.syncConfirmAccept}
        </Button>
        {/* Nothing was exchanged with this account, so signing it out needs no last sync. */}
        <Button
          variant="secondary"
          data-testid="sync-confirm-reject"
          disabled={busy}
          onClick={() => void act(() => authLogout(true), () => undefined)}
        >
          {T.syncConfirmReject}
        </Button>
      </div>
      {error && <p className="auth-error">{error}</p>}
    </section>
  );
}
