import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { resetAuthStore, useAuthStore } from '../account/authStore';
import { useAuthEvents } from '../account/useAuthEvents';
import { capture } from '../analytics/analytics';
import { useSettingsStore } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import type { VocabPageProps } from '../vocab/VocabPage';
import { SettingsWindow } from './SettingsWindow';
import { useUpdateStore } from './updateStore';

vi.mock('../analytics/analytics', () => ({ capture: vi.fn(), registerSuperProps: vi.fn(), setAnalyticsEnabled: vi.fn() }));
vi.mock('../widgets/clipLoader', () => ({ loadClip: () => new Promise(() => undefined) }));
const vocabProps: VocabPageProps[] = [];
vi.mock('../vocab/VocabPage', () => ({
  VocabPage: (props: VocabPageProps) => {
    vocabProps.push(props);
    return <div data-testid="vocab-page">{props.subtab}</div>;
  },
}));
vi.mock('../dashboard/PetDashboard', () => ({ PetDashboard: () => <div data-testid="pet-page" /> }));

const flush = () => act(async () => undefined);

describe('SettingsWindow', () => {
  const shell = withFakeShell('settings');
  let checks = 0;
  beforeEach(() => {
    resetAuthStore();
    checks = 0;
    vocabProps.length = 0;
    vi.mocked(capture).mockClear();
    useSettingsStore.getState().setLanguage('en');
    useUpdateStore.setState({ updateInfo: null, lastCheckedAt: 0, isInstalling: false, installError: null, progress: null });
    shell().on('check_for_update', () => {
      checks += 1;
      return null;
    });
  });

  it('starts on the pet page and navigates from the sidebar with an analytics event', async () => {
    render(<SettingsWindow />);
    await flush();
    expect(screen.getByTestId('pet-page')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: /Progress/ }));
    expect(await screen.findByRole('tab', { name: 'Stats' })).toHaveAttribute('aria-selected', 'true');
    fireEvent.click(screen.getByRole('tab', { name: 'Achievements' }));
    expect(screen.getByRole('tab', { name: 'Achievements' })).toHaveAttribute('aria-selected', 'true');
    expect(vi.mocked(capture).mock.calls).toEqual([['tab_changed', { tab: 'progress.stats' }]]);
  });

  it('opens the vocabulary on request with a fresh nonce each time, even for the same action', async () => {
    render(<SettingsWindow />);
    await flush();
    act(() => shell().fire('settings://open-vocab', { action: 'import_csv' }));
    await flush();
    const first = vocabProps.at(-1)!.action!;
    expect(first.action).toBe('import_csv');
    expect(vocabProps.at(-1)!.subtab).toBe(0);
    expect(capture).toHaveBeenCalledWith('tab_changed', { tab: 'vocab.decks' });
    await new Promise((done) => setTimeout(done, 2));
    act(() => shell().fire('settings://open-vocab', { action: 'import_csv' }));
    await flush();
    expect(vocabProps.at(-1)!.action!.nonce).not.toBe(first.nonce);
    act(() => shell().fire('settings://open-vocab', {}));
    await flush();
    const last = vocabProps.at(-1)!.action!;
    expect(last.action).toBe('vocab');

    // Once handled, a later visit to the page gets no request, while a stale nonce clears nothing.
    act(() => vocabProps.at(-1)!.onActionHandled(first.nonce));
    expect(vocabProps.at(-1)!.action).toEqual(last);
    act(() => vocabProps.at(-1)!.onActionHandled(last.nonce));
    fireEvent.click(screen.getByRole('button', { name: /Pet/ }));
    fireEvent.click(screen.getByRole('button', { name: /Vocabulary/ }));
    await flush();
    expect(vocabProps.at(-1)!.action).toBeNull();
  });

  it('checks for updates at mount and on focus only after the 30-minute gap', async () => {
    vi.useFakeTimers({ toFake: ['Date', 'setInterval', 'clearInterval'] });
    try {
      render(<SettingsWindow />);
      await flush();
      expect(checks).toBe(1);
      vi.setSystemTime(Date.now() + 29 * 60_000);
      act(() => void window.dispatchEvent(new Event('focus')));
      await flush();
      expect(checks).toBe(1);
      vi.setSystemTime(Date.now() + 60_000);
      act(() => void window.dispatchEvent(new Event('focus')));
      await flush();
      expect(checks).toBe(2);
      await act(async () => void vi.advanceTimersByTime(6 * 3600_000));
      expect(checks).toBe(3);
    } finally {
      vi.useRealTimers();
    }
  });

  it('nudges about a new version until the menu has been opened, and installs from the menu', async () => {
    shell().on('check_for_update', () => ({ version: '0.3.0', notes: 'Faster' }));
    shell().on('install_update', () => new Promise(() => undefined));
    render(<SettingsWindow />);
    await flush();
    expect(screen.getByText('A new version is ready!')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: /Account/ }));
    expect(screen.queryByText('A new version is ready!')).not.toBeInTheDocument();
    const menu = screen.getByRole('menu');
    act(() => useUpdateStore.getState().setProgress({ downloaded: 512, total: 2048 }));
    fireEvent.click(within(menu).getByRole('button', { name: /Update 0.3.0/ }));
    expect(within(menu).getByRole('button', { name: /Updating… 25%/ })).toBeDisabled();
    fireEvent.keyDown(document, { key: 'Escape' });
    await flush();
    expect(screen.queryByText('A new version is ready!')).not.toBeInTheDocument();
  });

  it('names the signed-in account in the side bar and follows a switch of account at once', async () => {
    const names: Record<string, string> = { 'ann@example.com': 'Ann', 'bob@example.com': 'Bob' };
    let releaseAnn = () => {};
    shell().on('auth_me', () => {
      const email = useAuthStore.getState().email!;
      const profile = { email, email_verified: true, name: names[email], age: null, devices: [] };
      // Ann's second read answers only after Bob has signed in.
      if (email === 'ann@example.com' && shell().calls.filter((call) => call.command === 'auth_me').length > 1) {
        return new Promise((done) => (releaseAnn = () => done(profile)));
      }
      return profile;
    });
    function SettingsWithAuthEvents() {
      useAuthEvents();
      return <SettingsWindow />;
    }
    const title = () => document.querySelector('.account-menu__title')?.textContent;
    useAuthStore.getState().setLoggedIn('ann@example.com');
    render(<SettingsWithAuthEvents />);
    await waitFor(() => expect(title()).toBe('Ann'));

    void useAuthStore.getState().loadProfile();
    act(() => shell().fire('auth://changed', { logged_in: true, email: 'bob@example.com' }));
    expect(title()).toBe('bob@example.com');
    await waitFor(() => expect(title()).toBe('Bob'));
    await act(async () => releaseAnn());
    expect(title()).toBe('Bob');
    expect(screen.queryByRole('menu')).not.toBeInTheDocument();
  });

  it('takes the focus into the account menu and gives it back to its button on Escape', async () => {
    render(<SettingsWindow />);
    await flush();
    const button = screen.getByRole('button', { name: /Account/ });
    button.focus();
    fireEvent.click(button);
    const items = within(screen.getByRole('menu')).getAllByRole('menuitem');
    await waitFor(() => expect(items[0]).toHaveFocus());
    items[1].focus();
    fireEvent.keyDown(items[1], { key: 'Escape' });
    await waitFor(() => expect(screen.queryByRole('menu')).not.toBeInTheDocument());
    expect(button).toHaveFocus();
  });

  it('reaches the settings pages through the account menu', async () => {
    render(<SettingsWindow />);
    await flush();
    fireEvent.click(screen.getByRole('button', { name: /Account/ }));
    fireEvent.click(within(screen.getByRole('menu')).getByRole('menuitem', { name: /Support/ }));
    expect(screen.getByText('Replay the welcome tour', { selector: '.setting-row__label' })).toBeInTheDocument();
    expect(capture).toHaveBeenLastCalledWith('tab_changed', { tab: 'support' });
    await waitFor(() => expect(screen.queryByRole('menu')).not.toBeInTheDocument());
  });
});
