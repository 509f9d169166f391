// What a graded card gives back to the pet: its new state in both windows, badges, an animation.
import { broadcastPetState } from '../events/broadcast';
import { checkAndUnlockAchievements } from '../ipc/commands';
import type { PetState } from '../ipc/records';
import { useCelebrationStore } from '../stores/celebrationStore';
import { usePetStore, type AnimationState } from '../stores/petStore';

export async function celebrateNewAchievements(): Promise<void> {
  try {
    const keys = await checkAndUnlockAchievements();
    if (keys.length > 0) useCelebrationStore.getState().enqueueBadges(keys);
  } catch {
    // a badge check never disturbs the answer that triggered it
  }
}

/** Takes the pet state of a graded answer here, sends it to the other window and checks badges. */
export function applyGradedPetState(petState: PetState): void {
  usePetStore.getState().hydrateFromBackend(petState, { position: false });
  broadcastPetState(petState);
  void celebrateNewAchievements();
}

let pending: ReturnType<typeof setTimeout>[] = [];

/** Plays animation states one after another, replacing a sequence still running. */
export function playAnimation(steps: readonly [AnimationState, number][]): void {
  pending.forEach(clearTimeout);
  pending = steps.map(([state, delay]) => setTimeout(() => usePetStore.getState().setAnimationState(state), delay));
}

export function playRewardAnimation({ reward_applied, reward_capped }: { reward_applied: boolean; reward_capped: boolean }): void {
  if (reward_capped) playAnimation([['happy', 0], ['idle', 1500]]);
  else if (reward_applied) playAnimation([['eating', 0], ['happy', 400], ['idle', 2000]]);
}

/** The word pop-up's shorter flash: one state, then idle. */
export function flashPetAnimation(state: AnimationState, ms = 1500): void {
  playAnimation([[state, 0], ['idle', ms]]);
}
