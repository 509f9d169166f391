import { useEffect, useRef } from 'react';
import { useSettingsStore } from '../stores/settingsStore';
import { PETSIZE_EMIT_DEBOUNCE_MS } from './dashboardRules';
import { announcePetSize } from './petSettingsActions';

/** Stores a chosen size at once and tells the overlay 150 ms after the last choice. */
export function usePetSizeChoice(): (size: number) => void {
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  return (size: number) => {
    useSettingsStore.getState().setPetSize(size);
    clearTimeout(timer.current);
    timer.current = setTimeout(() => announcePetSize(useSettingsStore.getState().petSize), PETSIZE_EMIT_DEBOUNCE_MS);
  };
}
