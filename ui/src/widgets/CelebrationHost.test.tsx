import { act, fireEvent, render, screen } from '@testing-library/react';
import { useCelebrationStore } from '../stores/celebrationStore';
import { useSettingsStore } from '../stores/settingsStore';
import { installFakeShell, removeFakeShell } from '../testing/fakeShell';
import { CelebrationHost } from './CelebrationHost';

vi.mock('./clipLoader', () => ({ loadClip: () => new Promise(() => undefined) }));

const queueLength = () => useCelebrationStore.getState().queue.length;

describe('CelebrationHost', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    useSettingsStore.getState().setLanguage('en');
    useCelebrationStore.setState({ queue: [] });
  });
  afterEach(() => {
    vi.useRealTimers();
    removeFakeShell();
  });

  it('in the overlay shows each of three level-ups for 4000 ms, one after another', () => {
    installFakeShell('overlay');
    act(() => [2, 3, 4].forEach((level) => useCelebrationStore.getState().enqueueLevelUp(level)));
    render(<CelebrationHost />);
    expect(screen.getByText('Reached Level 2! 🎉')).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(3999));
    expect(queueLength()).toBe(3);
    act(() => vi.advanceTimersByTime(1));
    expect(queueLength()).toBe(2);
    expect(screen.getByText('Reached Level 3! 🎉')).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(4000));
    expect(screen.getByText('Reached Level 4! 🎉')).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(4000));
    expect(queueLength()).toBe(0);
  });

  it('in the settings window waits for the button, Escape or a click beside the card', () => {
    installFakeShell('settings');
    act(() => useCelebrationStore.getState().enqueueBadges(['streak_3', 'unknown_badge', 'master_1']));
    render(<CelebrationHost />);
    expect(screen.getByText('Spark')).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(60000));
    expect(queueLength()).toBe(3);

    fireEvent.click(screen.getByRole('button', { name: 'Yay, continue!' }));
    expect(screen.getByText('unknown_badge')).toBeInTheDocument();
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(queueLength()).toBe(1);
    fireEvent.mouseDown(document.querySelector('[data-interactive]')!);
    expect(queueLength()).toBe(0);
  });

  it('a click inside the card does not close it', () => {
    installFakeShell('settings');
    act(() => useCelebrationStore.getState().enqueueLevelUp(7));
    render(<CelebrationHost />);
    fireEvent.mouseDown(screen.getByRole('dialog'));
    expect(queueLength()).toBe(1);
  });
});
