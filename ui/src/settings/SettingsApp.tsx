// The settings window's root: starts the window's stores and draws the frame.
import { useEffect, useRef } from 'react';
import { AuthGate } from '../account/AuthGate';
import { applyRemoteConfig, isAuthRequired, shouldReboot } from '../account/authRules';
import { useAuthStore } from '../account/authStore';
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
    void useAuthStore.getState().load();
  }, []);

  // An account switch replaces the learning data, so the pet is read again for the new account.
  const email = useAuthStore((state) => state.email);
  const authKnown = useAuthStore((state) => state.phase !== 'checking');
  const bootedFor = useRef<string | null | undefined>(undefined);
  useEffect(() => {
    if (!authKnown || !shouldReboot(bootedFor.current, email)) return;
    bootedFor.current = email;
    loadPetState();
  }, [authKnown, email]);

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
