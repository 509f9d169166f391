// What the overlay does with each event it hears: keep its stores in step with the back end
// and with the settings window, applying the pet cycle's rules.
import { getRandomDueCard, isCardActive } from '../ipc/commands';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore, type PetMode } from '../stores/settingsStore';
import type { DueCardReadyPayload, PauseChangedPayload } from './eventMap';
import { canAutoWakeNow, compensateAfterPause, HUNGER_SLEEP_BACK, HUNGER_THRESHOLD, isOffScreen } from './petRules';

const pet = () => usePetStore.getState();
const settings = () => useSettingsStore.getState();

/** Asks for a due card and lets the pet carry it; a failure changes nothing. */
async function carryDueCard(): Promise<void> {
  try {
    pet().setActiveWord(await getRandomDueCard());
  } catch (error) {
    console.error('get_random_due_card failed', error);
  }
}

export function onHungerUpdate({ hunger_level }: { hunger_level: number }): void {
  const { petPhase, activeWord, isQuizOpen } = pet();
  const { petMode } = settings();
  const wakes = canAutoWakeNow();
  pet().setHungerLevel(hunger_level);
  if (hunger_level <= HUNGER_THRESHOLD) {
    pet().setAnimationState('hungry');
    if (wakes) pet().setPetPhase('wandering');
  } else if (hunger_level >= HUNGER_SLEEP_BACK) {
    pet().setAnimationState('idle');
    if (petPhase !== 'wandering' || activeWord || isQuizOpen) return;
    if (petMode === 'mode2') pet().setPetPhase('sleeping');
    if (petMode === 'mode3') pet().setPetPhase('exiting');
  }
}

export function onPositionRestore({ x, y }: { x: number; y: number }): void {
  pet().setPetPosition(x, y);
}

export function onPauseChanged({ is_paused, pause_duration_ms }: PauseChangedPayload): void {
  settings().applyPauseState({ isPaused: is_paused });
  if (is_paused || pause_duration_ms === null) return;
  settings().setMode2LastAppearanceAt(compensateAfterPause(settings().mode2LastAppearanceAt, pause_duration_ms));
}

export async function onModeChanged({ mode }: { mode: PetMode }): Promise<void> {
  settings().setPetMode(mode);
  pet().resetPetCycle();
  if (mode === 'mode2') {
    pet().setPetPhase('sleeping');
    const { petX, petY, screenWidth, screenHeight } = pet();
    const { petSize } = settings();
    if (isOffScreen(petX, petY, petSize, screenWidth, screenHeight)) {
      pet().setPetPosition(20, screenHeight - petSize - 20);
    }
  } else if (mode === 'mode3') {
    pet().resetPetCycle();
    pet().setPetPhase('offscreen');
  } else {
    pet().setPetPhase('wandering');
    await carryDueCard();
  }
}

/** A deck or card changed: drop a carried card that left the active decks and pick another. */
export async function onVocabUpdated(clearFeedingSession: () => void): Promise<void> {
  const { petPhase, activeWord, isQuizOpen } = pet();
  const { petMode } = settings();
  // An open quiz checks its own session against the words and keeps it while they hold.
  if (!isQuizOpen) clearFeedingSession();
  if (activeWord) {
    const stillActive = await isCardActive(activeWord.id).catch(() => true);
    if (stillActive) return;
    pet().setActiveWord(null);
  }
  if (petMode === 'mode1' || petPhase === 'wandering') {
    await carryDueCard();
  } else if ((petPhase === 'sleeping' || petPhase === 'offscreen') && canAutoWakeNow()) {
    settings().setMode2LastAppearanceAt(null);
    const card = await getRandomDueCard().catch(() => null);
    if (!card) return;
    pet().setActiveWord(card);
    pet().setPetPhase('wandering');
  }
}

export async function onDueCardReady(payload: DueCardReadyPayload): Promise<void> {
  pet().setHasDueCards(payload.has_due);
  pet().setNoCardReason(payload.no_card_reason);
  pet().setNextDueAt(payload.next_due_at);
  const { activeWord, petPhase } = pet();
  if (settings().petMode === 'mode1' && !activeWord && petPhase === 'wandering' && payload.has_due) {
    await carryDueCard();
  }
}
