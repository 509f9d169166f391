// The settings window's root. For now a plain frame: the pages come with the settings window.
import { usePetStateSync } from '../events/usePetStateSync';
import { useSettingsStore } from '../stores/settingsStore';
import { CelebrationHost } from '../widgets/CelebrationHost';
import { ErrorBoundary } from '../widgets/ErrorBoundary';
import { PanelContainer } from '../widgets/layout';
import { LanguageSettingsPanel } from './LanguageSettingsPanel';

function SettingsFrame() {
  usePetStateSync();
  return (
    <div className="settings-frame">
      <CelebrationHost />
      <PanelContainer>
        <h1 className="settings-frame__title">Talmo</h1>
        <LanguageSettingsPanel />
      </PanelContainer>
    </div>
  );
}

export function SettingsApp() {
  const language = useSettingsStore((state) => state.language);
  return (
    <main className="app-root" data-role="settings" lang={language}>
      <ErrorBoundary>
        <SettingsFrame />
      </ErrorBoundary>
    </main>
  );
}
