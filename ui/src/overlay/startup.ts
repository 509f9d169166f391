// The overlay's start: screen geometry and the pet row into the stores, then the pet by its mode.
import { preloadCardMedia } from '../audio/pronunciation';
import { useVocabStore } from '../feeding/vocabStore';
import { getAutostart, getPetState, getRandomDueCard, getScreenSize, openSettingsWindow } from '../ipc/commands';
import { resolveOnboarding } from '../stores/onboarding';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { applyScreenSize } from './screenSize';

const pet = () => usePetStore.getState();
const settings = () => useSettingsStore.getState();

export async function startOverlay(): Promise<void> {
  try {
    applyScreenSize(await getScreenSize());
  } catch (error) {
    console.error('get_screen_size failed', error);
  }
  try {
    const state = await getPetState();
    pet().hydrateFromBackend(state);
    settings().applyPauseState({ isPaused: state.is_paused });
    if (state.no_card_reason) pet().setNoCardReason(state.no_card_reason);
  } catch {
    // the store's defaults stand
  }
  pet().markInitialPlacementReady();

  const { petMode } = settings();
  if (petMode === 'mode1') {
    pet().setPetPhase('wandering');
    try {
      const card = await getRandomDueCard();
      if (card) {
        preloadCardMedia(card);
        pet().setActiveWord(card);
      }
      else if (pet().noCardReason === 'all_mastered' || pet().noCardReason === 'empty_vocab') pet().setIsPromptingNewWords(true);
    } catch (error) {
      console.error('get_random_due_card failed', error);
    }
  } else if (petMode === 'mode3') {
    pet().setPetPhase('offscreen');
  }

  getAutostart()
    .then((enabled) => settings().setAutostartEnabled(enabled))
    .catch((error: unknown) => console.error('get_autostart failed', error));
  void useVocabStore.getState().loadDueCards();
  if ((await resolveOnboarding()) !== 'none') {
    openSettingsWindow().catch((error: unknown) => console.error('open_settings_window failed', error));
  }
}
