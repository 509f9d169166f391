// The overlay's event bridge: its stores follow the back end and the settings window.
import { followScreenChange } from '../overlay/screenSize';
import { useSettingsStore } from '../stores/settingsStore';
import {
  onDueCardReady,
  onHungerUpdate,
  onModeChanged,
  onPauseChanged,
  onPositionRestore,
  onVocabUpdated,
} from './shellEventRules';
import { subscription, useSubscriptions } from './useSubscriptions';

const settings = () => useSettingsStore.getState();

export interface ShellEventsOptions {
  /** Empties the overlay's feeding session when the vocabulary changes. */
  clearFeedingSession: () => void;
}

export function useShellEvents({ clearFeedingSession }: ShellEventsOptions): void {
  useSubscriptions(() => [
    subscription('pet://hunger-update', onHungerUpdate),
    subscription('pet://position-restore', onPositionRestore),
    subscription('app://language-changed', ({ language }) => settings().setLanguage(language)),
    subscription('app://typing-mode-changed', ({ typing_enabled }) => {
      if (settings().typingEnabled !== typing_enabled) settings().setTypingEnabled(typing_enabled);
    }),
    subscription('app://petsize-changed', ({ pet_size }) => {
      if (settings().petSize !== pet_size) settings().setPetSize(pet_size);
    }),
    subscription('app://pet-selected', ({ pet_id }) => {
      if (settings().selectedPetId !== pet_id) settings().setSelectedPetId(pet_id);
    }),
    subscription('app://pause-changed', onPauseChanged),
    subscription('app://patrol-bottom-changed', ({ patrol_bottom }) => settings().setPatrolBottom(patrol_bottom)),
    subscription('app://mode-changed', (payload) => void onModeChanged(payload)),
    subscription('pet://vocab-updated', () => void onVocabUpdated(clearFeedingSession)),
    subscription('pet://due-card-ready', (payload) => void onDueCardReady(payload)),
    subscription('app://screen-changed', followScreenChange),
  ]);
}
