// The settings window's root: starts the window's stores and draws the frame.
import { useEffect } from 'react';
import { AuthGate } from '../account/AuthGate';
import { applyRemoteConfig, isAuthRequired } from '../account/authRules';
import { useAuthEvents } from '../account/useAuthEvents';
import { usePetStateSync } from '../events/usePetStateSync';
import { subscription, useSubscriptions } from '../events/useSubscriptions';
import { getAutostart, getPetState } from '../ipc/commands';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { NewWordSelectionLayer } from '../newWords/NewWordSelectionLayer';
import { ErrorBoundary } from '../widgets/ErrorBoundary';
import { SettingsWindow } from './SettingsWindow';

const settings = () => useSettingsStore.getState();

function loadPetState(): void {
  getPetState()
    .then((state) => {
      usePetStore.getState().hydrateFromBackend(state);
      settings().applyPauseState({ isPaused: state.is_paused });
    })
    .catch((error: unknown) => console.error('get_pet_state failed', error));
}

export function SettingsApp() {
  const language = useSettingsStore((state) => state.language);
  usePetStateSync();
  useAuthEvents();
  useSubscriptions(() => [
    subscription('app://pause-changed', ({ is_paused }) => settings().applyPauseState({ isPaused: is_paused })),
  ]);

  useEffect(() => {
    void applyRemoteConfig();
    getAutostart()
      .then((enabled) => settings().setAutostartEnabled(enabled))
      .catch((error: unknown) => console.error('get_autostart failed', error));
    loadPetState();
  }, []);

  return (
    <main className="app-root" data-role="settings" lang={language}>
      <ErrorBoundary>
        {isAuthRequired() ? (
          <AuthGate>
            <SettingsWindow />
          </AuthGate>
        ) : (
          <SettingsWindow />
        )}
        <NewWordSelectionLayer />
      </ErrorBoundary>
    </main>
  );
}
