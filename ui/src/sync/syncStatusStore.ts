// The latest sync status the back end published; not persisted (unknown until the first attempt).
import { create } from 'zustand';
import { getSyncStatus } from '../ipc/commands';
import type { SyncStatus } from '../ipc/records';

interface SyncStatusState {
  status: SyncStatus | null;
  load(): Promise<void>;
  setStatus(status: SyncStatus | null): void;
}

export const useSyncStatusStore = create<SyncStatusState>()((set) => ({
  status: null,
  async load() {
    try {
      set({ status: await getSyncStatus() });
    } catch {
      // A failed read keeps what the line shows.
    }
  },
  setStatus(status) {
    set({ status });
  },
}));

export function resetSyncStatusStore(): void {
  useSyncStatusStore.setState({ status: null });
}
