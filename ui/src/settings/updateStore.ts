// The settings window's view of an available update and of an install in progress.
import { create } from 'zustand';
import { checkForUpdate, installUpdate } from '../ipc/commands';
import type { UpdateInfo } from '../ipc/records';

export const UPDATE_CHECK_INTERVAL_MS = 21_600_000;
export const UPDATE_CHECK_FOCUS_GAP_MS = 1_800_000;

export interface UpdateProgress {
  downloaded: number;
  total: number | null;
}

/** Why the last check told nothing: no check could run in this build, or it failed. */
export type UpdateCheckProblem = 'unavailable' | 'failed' | null;

/** The back end's text when the build has no update settings. */
const NOT_SET_UP = 'updates are not set up in this build';

export interface UpdateState {
  updateInfo: UpdateInfo | null;
  checkProblem: UpdateCheckProblem;
  progress: UpdateProgress | null;
  isInstalling: boolean;
  installError: string | null;
  /** Epoch milliseconds at the end of the last check; 0 = never. */
  lastCheckedAt: number;
  runCheck(): Promise<void>;
  runInstall(): Promise<void>;
  setProgress(progress: UpdateProgress): void;
}

export function shouldCheckNow(lastCheckedAt: number, now: number, gapMs: number): boolean {
  return lastCheckedAt === 0 || now - lastCheckedAt >= gapMs;
}

function failureText(error: unknown): string {
  if (typeof error === 'object' && error !== null && 'message' in error) return String(error.message);
  return String(error);
}

export function createUpdateStore() {
  return create<UpdateState>()((set, get) => ({
    updateInfo: null,
    checkProblem: null,
    progress: null,
    isInstalling: false,
    installError: null,
    lastCheckedAt: 0,
    async runCheck() {
      let updateInfo: UpdateInfo | null = null;
      let checkProblem: UpdateCheckProblem = null;
      try {
        updateInfo = await checkForUpdate();
      } catch (error) {
        checkProblem = failureText(error).endsWith(NOT_SET_UP) ? 'unavailable' : 'failed';
        // A build without an update feed is no fault: that goes to the debug lines.
        if (checkProblem === 'unavailable') console.info('check_for_update: no update feed', failureText(error));
        else console.error('check_for_update failed', failureText(error));
      }
      set({ updateInfo: updateInfo ?? null, checkProblem, lastCheckedAt: Date.now() });
    },
    async runInstall() {
      if (get().isInstalling) return;
      set({ isInstalling: true, installError: null });
      try {
        await installUpdate();
      } catch (error) {
        set({ installError: failureText(error), isInstalling: false });
      }
    },
    setProgress: (progress) => set({ progress }),
  }));
}

export const useUpdateStore = createUpdateStore();

/** Percentage of the download, or null while the size is unknown. */
export function progressPercent(progress: UpdateProgress | null): number | null {
  if (!progress || progress.total === null || !(progress.total > 0)) return null;
  return Math.round((progress.downloaded / progress.total) * 100);
}
