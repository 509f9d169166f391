import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { capture } from '../analytics/analytics';
import { useSettingsStore } from '../stores/settingsStore';
import { installFakeShell, removeFakeShell, type FakeShell } from '../testing/fakeShell';
import { ShareModal } from './ShareModal';

vi.mock('../analytics/analytics', () => ({ capture: vi.fn() }));
vi.mock('./shareImage', () => ({ renderSharePng: () => Promise.resolve([0x89, 0x50, 0x4e, 0x47]) }));

const badge = { kind: 'badge', badgeKey: 'streak_3' } as const;

async function pickNetwork(name: string) {
  fireEvent.click(screen.getByRole('button', { name: /^Share$/ }));
  await act(async () => fireEvent.click(screen.getByRole('menuitem', { name })));
}

describe('ShareModal', () => {
  let shell: FakeShell;
  beforeEach(() => {
    shell = installFakeShell('settings');
    useSettingsStore.getState().setLanguage('en');
    vi.mocked(capture).mockClear();
  });
  afterEach(() => removeFakeShell());

  it('creates a link, opens the network page with it and reports the share', async () => {
    shell.on('create_share_link', () => 'https://talmo.app/s/Ab-9_');
    render(<ShareModal open payload={badge} onClose={() => undefined} />);
    await pickNetwork('X');

    expect(shell.calls).toEqual([
      {
        command: 'create_share_link',
        args: { payload: { kind: 'badge', badge_key: 'streak_3', streak: null, words: null, level: null, lang: 'en' } },
      },
    ]);
    expect(shell.opened).toEqual([
      `https://x.com/intent/post?text=${encodeURIComponent(
        "I just unlocked the 'Spark' achievement on Talmo! 🐣🔥 #Talmo #vocabulary",
      )}&url=https%3A%2F%2Ftalmo.app%2Fs%2FAb-9_`,
    ]);
    expect(capture).toHaveBeenCalledWith('share_social', { network: 'x', kind: 'badge' });
  });

  it('shows the generic notice and opens nothing when the link cannot be made', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    shell.on('create_share_link', () => {
      throw { code: 'ShareLink', message: 'Share link error: share server returned 500 Internal Server Error: oops' };
    });
    render(<ShareModal open payload={badge} onClose={() => undefined} />);
    await pickNetwork('Facebook');

    expect(shell.opened).toEqual([]);
    expect(screen.getByRole('status')).toHaveTextContent("Couldn't create the share link");
    expect(console.error).toHaveBeenCalledWith('share failed:', expect.anything());
    expect(capture).not.toHaveBeenCalled();
  });

  it('saves the picture, quietly when the save dialog is cancelled', async () => {
    let reply: string | null = null;
    shell.on('save_binary_file', () => reply);
    render(<ShareModal open payload={{ kind: 'stats', streak: 1, words: 2, level: 3 }} onClose={() => undefined} />);

    await act(async () => fireEvent.click(screen.getByRole('button', { name: /Save image/ })));
    expect(shell.calls).toEqual([{ command: 'save_binary_file', args: { suggestedName: 'talmo-share.png', bytes: [0x89, 0x50, 0x4e, 0x47] } }]);
    expect(screen.queryByRole('status')).not.toBeInTheDocument();

    reply = '/home/me/talmo-share.png';
    await act(async () => fireEvent.click(screen.getByRole('button', { name: /Save image/ })));
    expect(screen.getByRole('status')).toHaveTextContent('Image saved! 🎉');
  });

  it('tells a picture that could not be saved, a full disk as such', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    shell.on('save_binary_file', () => {
      throw { code: 'DiskFull', message: 'IO error: No space left on device' };
    });
    render(<ShareModal open payload={{ kind: 'stats', streak: 1, words: 2, level: 3 }} onClose={() => undefined} />);
    await act(async () => fireEvent.click(screen.getByRole('button', { name: /Save image/ })));
    expect(screen.getByRole('status')).toHaveTextContent('The disk is full, so this was not saved.');
  });

  it('runs one action at a time', async () => {
    let finish: (link: string) => void = () => undefined;
    shell.on('create_share_link', () => new Promise((resolve) => (finish = resolve)));
    shell.on('save_binary_file', () => null);
    render(<ShareModal open payload={badge} onClose={() => undefined} />);
    await pickNetwork('Threads');
    expect(screen.getByRole('button', { name: /Save image/ })).toBeDisabled();
    fireEvent.click(screen.getByRole('button', { name: /Save image/ }));
    await act(async () => finish('https://talmo.app/s/x'));
    await waitFor(() => expect(screen.getByRole('button', { name: /Save image/ })).toBeEnabled());
    expect(shell.calls.map((call) => call.command)).toEqual(['create_share_link']);
    expect(shell.opened).toHaveLength(1);
  });

  it('closes the menu and the dialog on Escape', async () => {
    const onClose = vi.fn();
    render(<ShareModal open payload={badge} onClose={onClose} />);
    fireEvent.click(screen.getByRole('button', { name: /^Share$/ }));
    expect(screen.getByRole('menu')).toBeInTheDocument();
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(1);
    await waitFor(() => expect(screen.queryByRole('menu')).not.toBeInTheDocument());
  });
});
