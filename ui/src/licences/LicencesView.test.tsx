import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { useSettingsStore } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import { LicencesLink, LicencesView } from './LicencesView';
import { sourceLinks } from './notices';

describe('licences view', () => {
  const shell = withFakeShell('settings');
  beforeEach(() => useSettingsStore.getState().setLanguage('en'));

  it('carries the MIT texts, the CMU notice with its licence and the deck notice as written', () => {
    const { container } = render(<LicencesView />);
    const text = container.textContent ?? '';
    for (const expected of [
      'Copyright (c) 2026 Yanis Zafirópulos',
      'Copyright (c) 2018 Clement Venard',
      'Copyright (c) by 2017 Jose Llarena',
      'Permission is hereby granted, free of charge',
      'Copyright (C) 1993-2015 by Carnegie Mellon University',
      'Redistributions in binary form must reproduce the above copyright',
      'IN NO EVENT SHALL CARNEGIE MELLON UNIVERSITY',
      'ISC License',
      'the lists as a whole are made available under CC BY-SA 4.0',
    ]) {
      expect(text).toContain(expected);
    }
  });

  it('opens the licence and source links through the shell', () => {
    render(<LicencesView />);
    fireEvent.click(screen.getByRole('button', { name: 'CC BY-SA 4.0 licence' }));
    fireEvent.click(screen.getByRole('button', { name: 'Britfone' }));
    expect(shell().opened).toEqual([
      'https://creativecommons.org/licenses/by-sa/4.0/',
      'https://github.com/JoseLlarena/Britfone',
    ]);
  });

  it('shows its headings in the chosen language', () => {
    useSettingsStore.getState().setLanguage('vi');
    render(<LicencesView />);
    expect(screen.getByText('Giấy phép và nguồn dữ liệu')).toBeInTheDocument();
    expect(screen.getByText('Văn bản giấy phép')).toBeInTheDocument();
  });

  it('opens over the window from its settings row and closes', async () => {
    render(<LicencesLink />);
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'View' }));
    const dialog = screen.getByRole('dialog');
    expect(within(dialog).getByText('Licence texts')).toBeInTheDocument();
    fireEvent.click(within(dialog).getByRole('button', { name: 'Close' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).not.toBeInTheDocument());
  });
});

describe('source links', () => {
  it('reads only the address lines of the links section', () => {
    const text = '# Notice\n- not a link: https://a.example\n## Links\n\n- One: https://one.example/x\n- bad line\n- Two: http://two.example\n';
    expect(sourceLinks(text)).toEqual([
      { label: 'One', url: 'https://one.example/x' },
      { label: 'Two', url: 'http://two.example' },
    ]);
  });
});
