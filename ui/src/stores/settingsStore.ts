// The user's preferences: the one store that survives a restart, shared by both windows.
import { create } from 'zustand';
import { persist } from 'zustand/middleware';
import { STORAGE_KEYS } from '../storage/localStorage';
import { createMergingStorage } from './mergingStorage';

export type Language = 'vi' | 'en';
export type PetMode = 'mode1' | 'mode2' | 'mode3';

export const DEFAULT_PET_SIZE = 120;
export const MIN_PET_SIZE = 80;
export const MAX_PET_SIZE = 240;
export const DEFAULT_PET_ID = 'default';

export interface PersistedSettings {
  autostartEnabled: boolean;
  petMode: PetMode;
  /** Epoch milliseconds before which a sleeping pet does not wake by itself. */
  mode2LastAppearanceAt: number | null;
  language: Language;
  typingEnabled: boolean;
  audioEnabled: boolean;
  pinyinEnabled: boolean;
  petSize: number;
  patrolBottom: boolean;
  analyticsEnabled: boolean;
  selectedPetId: string;
  hasOnboarded: boolean;
}

export interface SettingsState extends PersistedSettings {
  /** Copied from the back end at start and on every pause change; never persisted. */
  isPaused: boolean;
  setAutostartEnabled(value: boolean): void;
  setPetMode(value: PetMode): void;
  setMode2LastAppearanceAt(value: number | null): void;
  setLanguage(value: Language): void;
  setTypingEnabled(value: boolean): void;
  setAudioEnabled(value: boolean): void;
  setPinyinEnabled(value: boolean): void;
  setPetSize(value: number): void;
  setPatrolBottom(value: boolean): void;
  setAnalyticsEnabled(value: boolean): void;
  setSelectedPetId(value: string): void;
  setHasOnboarded(value: boolean): void;
  applyPauseState(state: { isPaused: boolean }): void;
}

export const SETTINGS_DEFAULTS: PersistedSettings = {
  autostartEnabled: false,
  petMode: 'mode2',
  mode2LastAppearanceAt: null,
  language: 'vi',
  typingEnabled: false,
  audioEnabled: true,
  pinyinEnabled: true,
  petSize: DEFAULT_PET_SIZE,
  patrolBottom: true,
  analyticsEnabled: true,
  selectedPetId: DEFAULT_PET_ID,
  hasOnboarded: false,
};

export function clampPetSize(size: number): number {
  return Math.min(MAX_PET_SIZE, Math.max(MIN_PET_SIZE, Math.round(size)));
}

const PERSISTED_KEYS = Object.keys(SETTINGS_DEFAULTS) as (keyof PersistedSettings)[];

function persisted(state: SettingsState): PersistedSettings {
  return Object.fromEntries(PERSISTED_KEYS.map((key) => [key, state[key]])) as unknown as PersistedSettings;
}

/** One window's settings store; each page makes exactly one (tests make two to play both windows). */
export function createSettingsStore() {
  const storage = createMergingStorage<PersistedSettings>(STORAGE_KEYS.settings);
  const store = create<SettingsState>()(
    persist(
      (set) => ({
        ...SETTINGS_DEFAULTS,
        isPaused: false,
        setAutostartEnabled: (autostartEnabled) => set({ autostartEnabled }),
        setPetMode: (petMode) => set({ petMode }),
        setMode2LastAppearanceAt: (mode2LastAppearanceAt) => set({ mode2LastAppearanceAt }),
        setLanguage: (language) => set({ language }),
        setTypingEnabled: (typingEnabled) => set({ typingEnabled }),
        setAudioEnabled: (audioEnabled) => set({ audioEnabled }),
        setPinyinEnabled: (pinyinEnabled) => set({ pinyinEnabled }),
        setPetSize: (size) => set({ petSize: clampPetSize(size) }),
        setPatrolBottom: (patrolBottom) => set({ patrolBottom }),
        setAnalyticsEnabled: (analyticsEnabled) => set({ analyticsEnabled }),
        setSelectedPetId: (selectedPetId) => set({ selectedPetId }),
        setHasOnboarded: (hasOnboarded) => set({ hasOnboarded }),
        applyPauseState: ({ isPaused }) => set({ isPaused }),
      }),
      {
        name: STORAGE_KEYS.settings,
        version: 0,
        storage,
        partialize: persisted,
      },
    ),
  );
  storage.settle(persisted(store.getState()));
  storage.watch((changes) => store.setState(changes));
  return store;
}

export const useSettingsStore = createSettingsStore();
