import { unlockAchievement } from '../ipc/commands';
import { useCelebrationStore } from '../stores/celebrationStore';

/** Unlocks one badge and celebrates it when it is new; a failure is ignored. */
export async function unlockAndCelebrate(key: string): Promise<void> {
  try {
    if (await unlockAchievement(key)) useCelebrationStore.getState().enqueueBadges([key]);
  } catch {
    // a badge never disturbs the action that earned it
  }
}
