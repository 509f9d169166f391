// The overlay window's root. The pet and its screens come with the learning subsystem.
import { useShellEvents } from '../events/useShellEvents';
import { useSettingsStore } from '../stores/settingsStore';
import { CelebrationHost } from '../widgets/CelebrationHost';

/** No feeding session exists yet in this window, so there is none to clear. */
const noFeedingSession = () => undefined;

export function App() {
  useShellEvents({ clearFeedingSession: noFeedingSession });
  const language = useSettingsStore((state) => state.language);
  return (
    <main className="app-root" data-role="overlay" lang={language}>
      <CelebrationHost />
    </main>
  );
}
