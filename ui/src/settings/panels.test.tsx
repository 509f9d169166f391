import { act, fireEvent, render, screen } from '@testing-library/react';
import { capture } from '../analytics/analytics';
import { useSettingsStore } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import { GeneralSettingsPanel } from './GeneralSettingsPanel';
import { SUPPORT_EMAIL } from './links';
import { SupportSettingsPanel } from './SupportSettingsPanel';

vi.mock('../analytics/analytics', () => ({ capture: vi.fn(), setAnalyticsEnabled: vi.fn() }));

describe('support panel', () => {
  const shell = withFakeShell('settings');
  beforeEach(() => useSettingsStore.getState().setLanguage('en'));
  afterEach(() => vi.restoreAllMocks());

  it.each([
    ['the clipboard works', true, false, 'Email address copied!'],
    ['the clipboard is refused and the copy command works', false, true, 'Email address copied!'],
    ['both are refused', false, false, `Couldn't copy — please write to ${SUPPORT_EMAIL}`],
  ])('copies the address when %s', async (_, clipboardWorks, commandWorks, notice) => {
    const writeText = vi.fn(() => (clipboardWorks ? Promise.resolve() : Promise.reject(new Error('denied'))));
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    document.execCommand = vi.fn(() => commandWorks);
    vi.useFakeTimers();
    try {
      render(<SupportSettingsPanel />);
      await act(async () => void fireEvent.click(screen.getByRole('button', { name: /Copy/ })));
      expect(writeText).toHaveBeenCalledWith(SUPPORT_EMAIL);
      expect(screen.getByRole('status')).toHaveTextContent(notice);
      act(() => void vi.advanceTimersByTime(3999));
      expect(screen.queryByRole('status')).toBeInTheDocument();
      act(() => void vi.advanceTimersByTime(1));
      expect(screen.queryByRole('status')).not.toBeInTheDocument();
    } finally {
      vi.useRealTimers();
    }
  });

  it('replays onboarding by broadcast', () => {
    render(<SupportSettingsPanel />);
    fireEvent.click(screen.getByRole('button', { name: 'Replay the welcome tour' }));
    expect(shell().emitted).toEqual([{ event: 'settings://start-onboarding', payload: null }]);
    expect(capture).toHaveBeenCalledWith('onboarding_started', { source: 'replay' });
  });
});

describe('general panel', () => {
  const shell = withFakeShell('settings');
  beforeEach(() => {
    useSettingsStore.getState().setLanguage('en');
    useSettingsStore.getState().setAutostartEnabled(false);
    vi.mocked(capture).mockClear();
  });

  it('stores the autostart choice only when the back end took it', async () => {
    const launch = () => screen.getByRole('switch', { name: 'Launch at login' });
    shell().on('set_autostart', () => {
      throw { code: 'AutostartError', message: 'read-only' };
    });
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    render(<GeneralSettingsPanel />);
    await act(async () => void fireEvent.click(launch()));
    expect(launch()).toHaveAttribute('aria-checked', 'false');
    expect(capture).not.toHaveBeenCalled();
    shell().on('set_autostart', () => null);
    await act(async () => void fireEvent.click(launch()));
    expect(launch()).toHaveAttribute('aria-checked', 'true');
    expect(capture).toHaveBeenCalledWith('autostart_toggled', { enabled: true });
  });
});
