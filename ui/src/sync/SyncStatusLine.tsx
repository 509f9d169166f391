// One grey line on the account page: sync is up to date, or having trouble and retrying.
import { useEffect } from 'react';
import { useAuthStore } from '../account/authStore';
import { useT } from '../i18n/catalogue';
import { useSyncStatusStore } from './syncStatusStore';
import { useSyncStatusEvents } from './useSyncStatusEvents';

export function SyncStatusLine() {
  const T = useT();
  const email = useAuthStore((state) => state.email);
  const status = useSyncStatusStore((state) => state.status);
  useSyncStatusEvents();
  useEffect(() => {
    if (email) void useSyncStatusStore.getState().load();
  }, [email]);
  if (!email || status === null) return null;
  return (
    <p className="mt-2 text-xs text-gray-400" data-testid="sync-status">
      {status.ok ? T.syncStatusOk : T.syncStatusError}
    </p>
  );
}
