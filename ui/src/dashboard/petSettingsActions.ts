// What each switch of the pet dashboard does: the settings store, the overlay's broadcast, analytics.
import { capture, registerSuperProps } from '../analytics/analytics';
import { broadcast } from '../events/bridge';
import { setPause } from '../ipc/commands';
import { useSettingsStore, type PetMode } from '../stores/settingsStore';
import { reportWriteFailure } from '../stores/writeFailureStore';

const settings = () => useSettingsStore.getState();

export function changePetMode(mode: PetMode, toggle: 'mode2' | 'mode3'): void {
  settings().setMode2LastAppearanceAt(null);
  settings().setPetMode(mode);
  broadcast('app://mode-changed', { mode });
  capture('pet_mode_changed', { mode, toggle });
  registerSuperProps({ pet_mode: mode });
}

export const setSpacedMode = (on: boolean) => changePetMode(on ? 'mode2' : 'mode1', 'mode2');
export const setGhostMode = (on: boolean) => changePetMode(on ? 'mode3' : 'mode1', 'mode3');

export function setPatrolBottom(on: boolean): void {
  settings().setPatrolBottom(on);
  broadcast('app://patrol-bottom-changed', { patrol_bottom: on });
  capture('patrol_bottom_changed', { patrol_bottom: on });
}

export function setTypingMode(on: boolean): void {
  settings().setTypingEnabled(on);
  broadcast('app://typing-mode-changed', { typing_enabled: on });
  capture('typing_mode_changed', { typing_enabled: on });
  registerSuperProps({ typing_enabled: on });
}

/** The back end owns the flag; its "app://pause-changed" moves the switch, so a refused change leaves it. */
export function requestPause(paused: boolean): void {
  setPause(paused).catch((error: unknown) => reportWriteFailure(error, 'set_pause'));
  capture('pause_toggled', { paused });
}

export function announcePetSize(size: number): void {
  broadcast('app://petsize-changed', { pet_size: size });
  capture('pet_size_changed', { pet_size: size });
  registerSuperProps({ pet_size: size });
}
