import { act, renderHook, waitFor } from '@testing-library/react';
import { STORAGE_KEYS } from '../storage/localStorage';
import { withFakeShell } from '../testing/fakeShell';
import { resetAuthStore } from './authStore';
import { useOverlayStartGate } from './useOverlayStartGate';

describe('useOverlayStartGate', () => {
  const shell = withFakeShell('overlay');
  beforeEach(() => {
    resetAuthStore();
    shell().on('get_auth_status', () => ({ logged_in: false, email: null }));
  });

  const signIn = (email: string | null) =>
    act(() => shell().fire('auth://changed', { logged_in: email !== null, email }));

  it('stays empty while sign-in is required, then starts again for each new account', async () => {
    localStorage.setItem(STORAGE_KEYS.authRequired, '1');
    shell().on('fetch_app_config', () => ({ auth_required: true, kill_switch: false, min_app_version: null }));
    const { result } = renderHook(() => useOverlayStartGate());
    await waitFor(() => expect(shell().calls.some((call) => call.command === 'get_auth_status')).toBe(true));
    expect(result.current).toBeNull();

    signIn('ann@example.com');
    await waitFor(() => expect(result.current).toBe(1));
    signIn('ann@example.com');
    expect(result.current).toBe(1);
    signIn('bob@example.com');
    await waitFor(() => expect(result.current).toBe(2));
    signIn(null);
    await waitFor(() => expect(result.current).toBeNull());
  });

  it('starts at once without a required sign-in and does not restart when an e-mail arrives later', async () => {
    shell().on('fetch_app_config', () => ({ auth_required: false, kill_switch: false, min_app_version: null }));
    const rendered: (number | null)[] = [];
    const { result } = renderHook(() => {
      const boot = useOverlayStartGate();
      rendered.push(boot);
      return boot;
    });
    expect(rendered[0]).toBe(1);
    await waitFor(() => expect(shell().calls.some((call) => call.command === 'get_auth_status')).toBe(true));
    signIn('ann@example.com');
    await waitFor(() => expect(result.current).toBe(1));
  });
});
