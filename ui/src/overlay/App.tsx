// The overlay window's root: waits for the sign-in gate, starts the overlay and draws the pet's layer.
import { useEffect } from 'react';
import { useOverlayStartGate } from '../account/useOverlayStartGate';
import { useShellEvents } from '../events/useShellEvents';
import { useVocabStore } from '../feeding/vocabStore';
import { useSettingsStore } from '../stores/settingsStore';
import { DesktopOverlay } from './DesktopOverlay';
import { startOverlay } from './startup';

const clearFeedingSession = () => useVocabStore.getState().clearSession();

export function App() {
  useShellEvents({ clearFeedingSession });
  const boot = useOverlayStartGate();
  useEffect(() => {
    if (boot !== null) void startOverlay();
  }, [boot]);
  const language = useSettingsStore((state) => state.language);
  if (boot === null) return null;
  return (
    <main className="app-root" data-role="overlay" lang={language}>
      <DesktopOverlay />
    </main>
  );
}
