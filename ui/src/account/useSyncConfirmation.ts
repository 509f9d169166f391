import { useCallback, useEffect, useState } from 'react';
import { isSyncConfirmationPending } from '../ipc/commands';

export interface SyncConfirmation {
  /** Sync waits until the user confirms the signed-in account. */
  pending: boolean;
  /** The user confirmed it. */
  confirmed(): void;
}

/**
 * Whether sync waits for the user to confirm `email`, the signed-in account; asked again whenever
 * the account changes. A failed question shows no prompt: the back end holds sync all the same.
 */
export function useSyncConfirmation(email: string | null): SyncConfirmation {
  const [pendingFor, setPendingFor] = useState<string | null>(null);
  useEffect(() => {
    if (email === null) return;
    let mounted = true;
    isSyncConfirmationPending()
      .then((pending) => mounted && setPendingFor(pending ? email : null))
      .catch(() => undefined);
    return () => {
      mounted = false;
    };
  }, [email]);
  const confirmed = useCallback(() => setPendingFor(null), []);
  return { pending: email !== null && pendingFor === email, confirmed };
}
