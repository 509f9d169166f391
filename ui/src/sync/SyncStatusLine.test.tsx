import { act, render, screen, waitFor } from '@testing-library/react';
import { resetAuthStore, useAuthStore } from '../account/authStore';
import { catalogueFor } from '../i18n/catalogue';
import { useSettingsStore } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import { SyncStatusLine } from './SyncStatusLine';
import { resetSyncStatusStore } from './syncStatusStore';

const T = catalogueFor('en');

describe('SyncStatusLine', () => {
  const shell = withFakeShell('settings');
  beforeEach(() => {
    resetAuthStore();
    resetSyncStatusStore();
    useSettingsStore.getState().setLanguage('en');
  });

  it('shows nothing until an attempt is known, then follows the published status', async () => {
    shell().on('get_sync_status', () => null);
    useAuthStore.getState().setLoggedIn('ann@example.com');
    const { container } = render(<SyncStatusLine />);
    await waitFor(() => expect(shell().calls.some((call) => call.command === 'get_sync_status')).toBe(true));
    expect(container.textContent).toBe('');

    act(() => shell().fire('sync://status-changed', { last_attempt_at_ms: 1, ok: false, last_error: 'server returned HTTP 500' }));
    expect(await screen.findByText(T.syncStatusError)).toBeTruthy();
    expect(container.textContent).not.toContain('500');
    act(() => shell().fire('sync://status-changed', { last_attempt_at_ms: 2, ok: true, last_error: null }));
    expect(await screen.findByText(T.syncStatusOk)).toBeTruthy();
  });

  it('reloads for a new account, keeps the line on a failed read and hides it when signed out', async () => {
    let reply: unknown = { last_attempt_at_ms: 1, ok: true, last_error: null };
    shell().on('get_sync_status', () => {
      if (reply instanceof Error) throw reply;
      return reply;
    });
    useAuthStore.getState().setLoggedIn('ann@example.com');
    const { container } = render(<SyncStatusLine />);
    expect(await screen.findByText(T.syncStatusOk)).toBeTruthy();

    reply = new Error('bridge down');
    act(() => useAuthStore.getState().setLoggedIn('bob@example.com'));
    await waitFor(() => expect(shell().calls.filter((call) => call.command === 'get_sync_status')).toHaveLength(2));
    expect(screen.getByText(T.syncStatusOk)).toBeTruthy();

    act(() => useAuthStore.getState().setAnon());
    expect(container.textContent).toBe('');
  });
});
