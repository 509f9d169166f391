// Follows "sync://status-changed" while mounted.
import { subscription, useSubscriptions } from '../events/useSubscriptions';
import { useSyncStatusStore } from './syncStatusStore';

export function useSyncStatusEvents(): void {
  useSubscriptions(() => [
    subscription('sync://status-changed', (status) => useSyncStatusStore.getState().setStatus(status)),
  ]);
}
