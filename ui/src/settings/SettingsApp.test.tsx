import { act, render } from '@testing-library/react';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import { SettingsApp } from './SettingsApp';

vi.mock('../widgets/clipLoader', () => ({ loadClip: () => new Promise(() => undefined) }));

describe('SettingsApp', () => {
  const shell = withFakeShell('settings');

  it('takes the pet, the pause and autostart from the back end, and follows a pause made from the tray', async () => {
    useSettingsStore.getState().applyPauseState({ isPaused: false });
    shell().on('get_pet_state', () => ({ hunger_level: 42, exp: 30, level: 3, position_x: 0, position_y: 0, is_paused: true }));
    shell().on('get_autostart', () => true);
    render(<SettingsApp />);
    await act(async () => undefined);
    expect(usePetStore.getState()).toMatchObject({ hungerLevel: 42, level: 3, exp: 30 });
    expect(useSettingsStore.getState()).toMatchObject({ isPaused: true, autostartEnabled: true });
    act(() => shell().fire('app://pause-changed', { is_paused: false, paused_at_ms: null, pause_duration_ms: null }));
    expect(useSettingsStore.getState().isPaused).toBe(false);
  });
});
