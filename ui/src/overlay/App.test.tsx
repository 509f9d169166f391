import { act, render, waitFor } from '@testing-library/react';
import { vi } from 'vitest';
import { resetAuthStore } from '../account/authStore';
import { STORAGE_KEYS } from '../storage/localStorage';
import { withFakeShell } from '../testing/fakeShell';
import { App } from './App';

vi.mock('./DesktopOverlay', () => ({ DesktopOverlay: () => <div data-testid="pet-layer" /> }));

describe('overlay App sign-in gate', () => {
  const shell = withFakeShell('overlay');
  beforeEach(() => {
    resetAuthStore();
    localStorage.setItem(STORAGE_KEYS.authRequired, '1');
    shell().on('fetch_app_config', () => ({ auth_required: true, kill_switch: false, min_app_version: null }));
    shell().on('get_auth_status', () => ({ logged_in: false, email: null }));
    shell().on('get_autostart', () => false);
    shell().on('get_screen_size', () => ({
      width: 1920, height: 1080, menu_bar_height: 0,
      primary_offset_x: 0, primary_offset_y: 0, primary_width: 1920, primary_height: 1080,
    }));
  });

  const startups = () => shell().calls.filter((call) => call.command === 'get_screen_size').length;

  it('renders nothing and starts nothing until signed in, then starts once per account', async () => {
    const { container, queryByTestId } = render(<App />);
    await waitFor(() => expect(shell().calls.some((call) => call.command === 'get_auth_status')).toBe(true));
    expect(container.innerHTML).toBe('');
    expect(startups()).toBe(0);

    act(() => shell().fire('auth://changed', { logged_in: true, email: 'ann@example.com' }));
    await waitFor(() => expect(queryByTestId('pet-layer')).not.toBeNull());
    await waitFor(() => expect(startups()).toBe(1));

    act(() => shell().fire('auth://changed', { logged_in: true, email: 'bob@example.com' }));
    await waitFor(() => expect(startups()).toBe(2));
  });
});
