// The overlay window's root: starts the overlay once and draws the pet's layer.
import { useEffect } from 'react';
import { useShellEvents } from '../events/useShellEvents';
import { useVocabStore } from '../feeding/vocabStore';
import { useSettingsStore } from '../stores/settingsStore';
import { DesktopOverlay } from './DesktopOverlay';
import { startOverlay } from './startup';

const clearFeedingSession = () => useVocabStore.getState().clearSession();

export function App() {
  useShellEvents({ clearFeedingSession });
  useEffect(() => {
    void startOverlay();
  }, []);
  const language = useSettingsStore((state) => state.language);
  return (
    <main className="app-root" data-role="overlay" lang={language}>
      <DesktopOverlay />
    </main>
  );
}
