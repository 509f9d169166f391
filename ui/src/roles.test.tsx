import { act, fireEvent, render, screen } from '@testing-library/react';
import { rootFor } from './roles';
import { useSettingsStore } from './stores/settingsStore';
import { installFakeShell, removeFakeShell } from './testing/fakeShell';

describe('window roots', () => {
  afterEach(() => {
    removeFakeShell();
    localStorage.clear();
  });

  it.each([
    ['overlay', 'overlay'],
    ['settings', 'settings'],
    ['unknown', 'overlay'],
  ])('role %s mounts the %s root', (role, mounted) => {
    installFakeShell(role);
    const { container } = render(rootFor(role));
    expect(container.querySelector('main')?.dataset.role).toBe(mounted);
  });

  it('the settings window speaks Vietnamese first and switches both windows to English', async () => {
    const shell = installFakeShell('settings');
    useSettingsStore.getState().setLanguage('vi');
    render(rootFor('settings'));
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
