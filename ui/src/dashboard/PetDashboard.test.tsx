import { act, fireEvent, render, screen } from '@testing-library/react';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import { WriteFailureToast } from '../widgets/WriteFailureToast';
import { PetDashboard } from './PetDashboard';

vi.mock('../widgets/clipLoader', () => ({ loadClip: () => new Promise(() => undefined) }));

const settings = () => useSettingsStore.getState();
const toggle = (name: string) => screen.getByRole('switch', { name });
const flush = () => act(async () => undefined);

describe('PetDashboard', () => {
  const shell = withFakeShell('settings');
  beforeEach(() => {
    settings().setLanguage('en');
    settings().setPetMode('mode2');
    settings().setMode2LastAppearanceAt(123);
    settings().setPetSize(120);
    settings().setSelectedPetId('default');
    usePetStore.setState({ level: 7, exp: 350, hungerLevel: 39.6 });
    shell().on('list_decks', () => []);
  });

  it('shows the pet numbers with the hunger colour of the unrounded share', async () => {
    const { container } = render(<PetDashboard />);
    await flush();
    expect(screen.getByText('40%')).toBeInTheDocument();
    expect(container.querySelector('.stat-bar__fill--danger')).toBeInTheDocument();
    expect(screen.getByText('350/700')).toBeInTheDocument();
    expect((container.querySelector('.stat-bar__fill--exp') as HTMLElement).style.width).toBe('50%');
    act(() => usePetStore.setState({ exp: 0 }));
    const empty = container.querySelector('.stat-bar__fill--exp') as HTMLElement;
    expect([empty.style.width, empty.style.minWidth]).toEqual(['0%', '0px']);
  });

  it('makes the spaced and ghost modes exclude each other and hides the pause with both off', async () => {
    render(<PetDashboard />);
    await flush();
    fireEvent.click(toggle('Ghost mode'));
    expect(settings()).toMatchObject({ petMode: 'mode3', mode2LastAppearanceAt: null });
    expect(toggle('Spaced mode')).toHaveAttribute('aria-checked', 'false');
    expect(shell().emitted).toEqual([{ event: 'app://mode-changed', payload: { mode: 'mode3' } }]);
    fireEvent.click(toggle('Spaced mode'));
    expect(settings().petMode).toBe('mode2');
    expect(toggle('Pause the pet')).toBeInTheDocument();
    fireEvent.click(toggle('Spaced mode'));
    expect(settings().petMode).toBe('mode1');
    expect(screen.queryByRole('switch', { name: 'Pause the pet' })).not.toBeInTheDocument();
  });

  it('asks the back end to pause and leaves the switch to its answer', async () => {
    shell().on('set_pause', () => null);
    render(<PetDashboard />);
    await flush();
    fireEvent.click(toggle('Pause the pet'));
    await flush();
    expect(shell().calls.at(-1)).toEqual({ command: 'set_pause', args: { paused: true } });
    expect(toggle('Pause the pet')).toHaveAttribute('aria-checked', 'false');
    act(() => settings().applyPauseState({ isPaused: true }));
    expect(toggle('Pause the pet')).toHaveAttribute('aria-checked', 'true');
  });

  it('tells a pause the full disk refused, and leaves the switch where it was', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    settings().applyPauseState({ isPaused: false });
    shell().on('set_pause', () => {
      throw { code: 'DiskFull', message: 'database or disk is full' };
    });
    render(
      <>
        <PetDashboard />
        <WriteFailureToast />
      </>,
    );
    await flush();
    fireEvent.click(toggle('Pause the pet'));
    expect(await screen.findByRole('status')).toHaveTextContent('The disk is full, so this was not saved.');
    expect(toggle('Pause the pet')).toHaveAttribute('aria-checked', 'false');
  });

  it('stores each size at once and tells the overlay only the last one, 150 ms later', async () => {
    vi.useFakeTimers();
    try {
      const { unmount } = render(<PetDashboard />);
      for (const name of ['Small', 'Medium', 'Large']) fireEvent.click(screen.getByRole('button', { name }));
      expect(settings().petSize).toBe(150);
      act(() => void vi.advanceTimersByTime(149));
      expect(shell().emitted).toEqual([]);
      act(() => void vi.advanceTimersByTime(1));
      expect(shell().emitted).toEqual([{ event: 'app://petsize-changed', payload: { pet_size: 150 } }]);
      fireEvent.click(screen.getByRole('button', { name: 'Small' }));
      unmount();
      act(() => void vi.advanceTimersByTime(500));
      expect(shell().emitted).toHaveLength(1);
    } finally {
      vi.useRealTimers();
    }
  });

  it('wraps the pet choice round and selects the shown pet', async () => {
    settings().setSelectedPetId('duck');
    render(<PetDashboard />);
    await flush();
    fireEvent.click(screen.getByRole('button', { name: 'Next pet' }));
    expect(settings().selectedPetId).toBe('default');
    expect(shell().emitted).toEqual([{ event: 'app://pet-selected', payload: { pet_id: 'default' } }]);
    fireEvent.click(screen.getByRole('button', { name: 'Previous pet' }));
    expect(settings().selectedPetId).toBe('duck');
  });

  it.each([
    ['an active Chinese deck', [{ level: 'chinese_hsk1', is_active: true }], true],
    ['only an inactive one', [{ level: 'chinese_hsk1', is_active: false }], false],
  ])('offers pinyin with %s', async (_, decks, shown) => {
    shell().on('list_decks', () => decks);
    render(<PetDashboard />);
    await flush();
    expect(screen.queryByRole('switch', { name: 'Show pinyin' }) !== null).toBe(shown);
  });
});
