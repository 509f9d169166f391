import { STORAGE_KEYS } from '../storage/localStorage';
import { createSettingsStore } from './settingsStore';

const stored = () => JSON.parse(localStorage.getItem(STORAGE_KEYS.settings) ?? 'null');

/** What a browser delivers to the other windows after a write. */
function deliverStorageEvent() {
  window.dispatchEvent(
    new StorageEvent('storage', { key: STORAGE_KEYS.settings, newValue: localStorage.getItem(STORAGE_KEYS.settings) }),
  );
}

describe('settings store', () => {
  afterEach(() => localStorage.clear());

  it('lays a stored record over the defaults and keeps the fields it lacks at their defaults', () => {
    localStorage.setItem(STORAGE_KEYS.settings, JSON.stringify({ state: { language: 'en', hasOnboarded: true }, version: 0 }));
    const state = createSettingsStore().getState();
    expect(state).toMatchObject({ language: 'en', hasOnboarded: true, patrolBottom: true, petSize: 120, petMode: 'mode2' });
  });

  it('ignores a record of another version', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    localStorage.setItem(STORAGE_KEYS.settings, JSON.stringify({ state: { language: 'en' }, version: 3 }));
    expect(createSettingsStore().getState().language).toBe('vi');
    expect(error).toHaveBeenCalledWith(
      "State loaded from storage couldn't be migrated since no migrate function was provided",
    );
  });

  it.each([
    [79.6, 80],
    [300, 240],
    [150.4, 150],
  ])('setPetSize(%s) stores %s', (size, expected) => {
    const store = createSettingsStore();
    store.getState().setPetSize(size);
    expect(store.getState().petSize).toBe(expected);
    expect(stored().state.petSize).toBe(expected);
  });

  it('never persists the pause flag', () => {
    const store = createSettingsStore();
    store.getState().applyPauseState({ isPaused: true });
    store.getState().setLanguage('en');
    expect(store.getState().isPaused).toBe(true);
    expect(stored()).toEqual({ state: expect.not.objectContaining({ isPaused: expect.anything() }), version: 0 });
  });
});

describe('two windows writing the settings', () => {
  afterEach(() => localStorage.clear());

  it("does not put back the other window's older value of a field it did not change", () => {
    const settings = createSettingsStore();
    const overlay = createSettingsStore();
    settings.getState().setHasOnboarded(true);
    settings.getState().setLanguage('en');
    // The overlay still holds the old values when it writes its own field.
    overlay.getState().setMode2LastAppearanceAt(1234);
    expect(stored().state).toMatchObject({ hasOnboarded: true, language: 'en', mode2LastAppearanceAt: 1234 });
    // A restart reads everything back.
    expect(createSettingsStore().getState()).toMatchObject({ hasOnboarded: true, language: 'en', mode2LastAppearanceAt: 1234 });
  });

  it("takes the other window's writes into its own copy on the storage event", () => {
    const settings = createSettingsStore();
    const overlay = createSettingsStore();
    settings.getState().setAudioEnabled(false);
    deliverStorageEvent();
    expect(overlay.getState().audioEnabled).toBe(false);
    // A field changed back by this window is written, not skipped as already known.
    overlay.getState().setAudioEnabled(true);
    expect(stored().state.audioEnabled).toBe(true);
  });

  it('ignores storage events of other keys and unreadable records', () => {
    const overlay = createSettingsStore();
    window.dispatchEvent(new StorageEvent('storage', { key: 'other', newValue: '{"state":{"language":"en"},"version":0}' }));
    window.dispatchEvent(new StorageEvent('storage', { key: STORAGE_KEYS.settings, newValue: 'not json' }));
    expect(overlay.getState().language).toBe('vi');
  });
});
