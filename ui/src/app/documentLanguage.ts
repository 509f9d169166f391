import type { StoreApi, UseBoundStore } from 'zustand';
import type { SettingsState } from '../stores/settingsStore';

/** Keeps the page's language attribute on the interface language, for screen readers and hyphenation. */
export function followInterfaceLanguage(store: UseBoundStore<StoreApi<SettingsState>>): () => void {
  const apply = (language: string) => {
    document.documentElement.lang = language;
  };
  apply(store.getState().language);
  return store.subscribe((state, previous) => {
    if (state.language !== previous.language) apply(state.language);
  });
}
