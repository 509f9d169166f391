// Rules of the pet cycle that the overlay's event bridge applies.
import { usePetStore, type PetPhase } from '../stores/petStore';
import { useSettingsStore, type PetMode } from '../stores/settingsStore';

/** At or below this hunger the pet is hungry. */
export const HUNGER_THRESHOLD = 40;
/** At or above this hunger a wandering pet goes back to rest. */
export const HUNGER_SLEEP_BACK = 60;
export const WAKE_COOLDOWN_MS = 60000;

export function canAutoWake(mode: PetMode, phase: PetPhase, isPaused: boolean): boolean {
  if (isPaused) return false;
  return (mode === 'mode2' && phase === 'sleeping') || (mode === 'mode3' && phase === 'offscreen');
}

/**
 * `canAutoWake` for the pet as the stores hold it now. Never before the overlay's start-up has
 * read the pet row: until then the pause is not known, and a paused pet would wake at every start.
 */
export function canAutoWakeNow(): boolean {
  const { petPhase, initialPlacementReady } = usePetStore.getState();
  const { petMode, isPaused } = useSettingsStore.getState();
  return initialPlacementReady && canAutoWake(petMode, petPhase, isPaused);
}

/** A pending wake stamp moves later by the length of the pause; no stamp stays none. */
export function compensateAfterPause(stamp: number | null, durationMs: number | null): number | null {
  return stamp === null || durationMs === null ? stamp : stamp + durationMs;
}

/** The pet counts as off the screen when it stands fully left of it, or beyond its right or bottom edge. */
export function isOffScreen(x: number, y: number, petSize: number, screenWidth: number, screenHeight: number): boolean {
  return x < -petSize || x > screenWidth || y > screenHeight;
}
