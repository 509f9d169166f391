import { act, render, screen } from '@testing-library/react';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import { resetAuthStore } from '../account/authStore';
import { SettingsApp } from './SettingsApp';

vi.mock('../widgets/clipLoader', () => ({ loadClip: () => new Promise(() => undefined) }));

describe('SettingsApp', () => {
  const shell = withFakeShell('settings');
  beforeEach(() => {
    resetAuthStore();
    useSettingsStore.getState().setLanguage('en');
    shell().on('get_autostart', () => false);
    shell().on('fetch_app_config', () => ({ auth_required: false, kill_switch: false, min_app_version: null }));
    shell().on('get_auth_status', () => ({ logged_in: false, email: null }));
  });
  const petReads = () => shell().calls.filter((call) => call.command === 'get_pet_state').length;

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

  it('shows the signed-in user in the account menu and reads the pet again after an account switch', async () => {
    shell().on('get_pet_state', () => ({ hunger_level: 50, exp: 0, level: 1, position_x: 0, position_y: 0, is_paused: false }));
    shell().on('get_auth_status', () => ({ logged_in: true, email: 'an@example.com' }));
    shell().on('auth_me', () => ({ email: 'an@example.com', email_verified: true, name: 'Ân', age: null, devices: [] }));
    render(<SettingsApp />);
    await act(async () => undefined);
    expect(screen.getByRole('button', { name: /Ân/ })).toBeInTheDocument();
    expect(petReads()).toBe(1);
    act(() => shell().fire('auth://changed', { logged_in: true, email: 'an@example.com' }));
    expect(petReads()).toBe(1);
    act(() => shell().fire('auth://changed', { logged_in: true, email: 'binh@example.com' }));
    await act(async () => undefined);
    expect(petReads()).toBe(2);
  });
});
