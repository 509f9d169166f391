// A write that found the disk full, told in the window that asked for it until the notice is
// closed; one notice per window.
import { create } from 'zustand';
import { isDiskFull, logLine } from '../ipc/ipcError';

interface WriteFailureState {
  diskFull: boolean;
  dismiss(): void;
}

export const useWriteFailureStore = create<WriteFailureState>()((set) => ({
  diskFull: false,
  dismiss: () => set({ diskFull: false }),
}));

/** Logs a failed write; one that found the disk full is also told. True when it was told. */
export function reportWriteFailure(reason: unknown, what: string): boolean {
  console.error(`${what} failed:`, logLine(reason));
  if (!isDiskFull(reason)) return false;
  useWriteFailureStore.setState({ diskFull: true });
  return true;
}
