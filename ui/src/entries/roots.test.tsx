import { act, fireEvent, render, screen } from '@testing-library/react';
import { App } from '../overlay/App';
import { SettingsApp } from '../settings/SettingsApp';
import { useSettingsStore } from '../stores/settingsStore';
import { installFakeShell, removeFakeShell } from '../testing/fakeShell';

describe('window roots', () => {
  afterEach(() => {
    removeFakeShell();
    localStorage.clear();
  });

  it.each([
    ['overlay', <App />],
    ['settings', <SettingsApp />],
  ])('the %s root marks its role', (role, root) => {
    installFakeShell(role);
    const { container } = render(root);
    expect(container.querySelector('main')?.dataset.role).toBe(role);
  });

  it('the settings window speaks Vietnamese first and switches both windows to English', async () => {
    const shell = installFakeShell('settings');
    useSettingsStore.getState().setLanguage('vi');
    render(<SettingsApp />);
    await act(async () => undefined);
    fireEvent.click(screen.getByRole('button', { name: /Tài khoản/ }));
    fireEvent.click(screen.getByRole('menuitem', { name: /Chung/ }));
    expect(screen.getByRole('button', { name: '🇻🇳 Tiếng Việt' })).toHaveAttribute('aria-pressed', 'true');

    fireEvent.click(screen.getByRole('button', { name: '🇺🇸 Tiếng Anh' }));
    expect(screen.getByRole('button', { name: '🇺🇸 English' })).toHaveAttribute('aria-pressed', 'true');
    expect(shell.emitted).toEqual([{ event: 'app://language-changed', payload: { language: 'en' } }]);
    expect(document.querySelector('main')).toHaveAttribute('lang', 'en');
  });
});
