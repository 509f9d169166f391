import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { capture } from '../analytics/analytics';
import type { MemoryStrength, MyVocabStats } from '../ipc/records';
import { STORAGE_KEYS } from '../storage/localStorage';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { installFakeShell, removeFakeShell, type FakeShell } from '../testing/fakeShell';
import { StatsPage } from './StatsPage';

vi.mock('../widgets/clipLoader', () => ({ loadClip: () => Promise.reject(new Error('no clips here')) }));
vi.mock('../analytics/analytics', () => ({ capture: vi.fn() }));

const zeros: MemoryStrength = { new_learning: 0, budding: 0, fragile: 0, fair: 0, good: 0, strong: 0, mastered: 0 };
/** get_my_vocab answering one-card pages with the counts of a learning and a mastered list. */
const pages =
  (learning: { matched: number; due: number; reviewed: number }, mastered: number) =>
  ({ list }: { list?: string }): MyVocabStats => ({
    new_cards_today: 0,
    new_card_cap: 5,
    review_streak: 0,
    learning_cards: [],
    mastered_cards: [],
    ...(list === 'mastered' ? { matched: mastered, due: 0, reviewed: mastered } : learning),
  });

describe('StatsPage', () => {
  let shell: FakeShell;
  beforeEach(() => {
    shell = installFakeShell('settings');
    useSettingsStore.getState().setLanguage('en');
    usePetStore.setState({ level: 4 });
    localStorage.clear();
    vi.mocked(capture).mockClear();
  });
  afterEach(() => removeFakeShell());

  it('shows the figures of the three replies and reports a new streak milestone once', async () => {
    // Three learning cards, two reviewed and two due; three mastered.
    shell.on('get_my_vocab', pages({ matched: 3, due: 2, reviewed: 2 }, 3));
    shell.on('get_review_streak', () => 8);
    shell.on('get_memory_strength', () => ({ ...zeros, budding: 1, mastered: 1000 }));
    const { unmount } = render(<StatsPage />);

    await waitFor(() => expect(document.querySelector('[data-stat="streak"]')).toHaveTextContent('8'));
    expect(document.querySelector('[data-stat="learned"]')).toHaveAttribute('data-value', '5');
    expect(document.querySelector('[data-stat="due-today"]')).toHaveTextContent('2');
    expect(screen.getByText('Need review')).toBeInTheDocument();
    expect(screen.getByText('Keep it up!')).toBeInTheDocument();
    expect(screen.getByText('Awesome — keep it going! 🎉')).toBeInTheDocument();
    await waitFor(() => expect(document.querySelectorAll('.strength-chart__column')).toHaveLength(7));
    const heights = [...document.querySelectorAll('.strength-chart__bar')].map((bar) => bar.getAttribute('data-height'));
    expect(heights).toEqual(['10', '10', '10', '10', '10', '10', '96']);
    expect(capture).toHaveBeenCalledWith('streak_milestone', { streak: 8, milestone: 7 });
    expect(localStorage.getItem(STORAGE_KEYS.lastStreakFired)).toBe('7');
    expect(shell.calls.map((call) => [call.command, call.args.list, call.args.limit])).toEqual([
      ['get_my_vocab', 'learning', 1],
      ['get_my_vocab', 'mastered', 1],
      ['get_review_streak', undefined, undefined],
      ['get_memory_strength', undefined, undefined],
    ]);

    unmount();
    vi.mocked(capture).mockClear();
    render(<StatsPage />);
    await waitFor(() => expect(document.querySelector('[data-stat="streak"]')).toHaveTextContent('8'));
    expect(capture).not.toHaveBeenCalled();
  });

  it('keeps its initial figures when the calls fail, and shows the empty texts', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    shell.on('get_my_vocab', () => {
      throw { code: 'DatabaseError', message: 'Database error: locked' };
    });
    shell.on('get_review_streak', () => {
      throw { code: 'DatabaseError', message: 'Database error: locked' };
    });
    shell.on('get_memory_strength', () => zeros);
    render(<StatsPage />);

    await waitFor(() => expect(screen.getByText('Learn a few words to see how well you remember them.')).toBeInTheDocument());
    expect(document.querySelector('[data-stat="streak"]')).toHaveTextContent('0');
    expect(screen.getByText('Review today!')).toBeInTheDocument();
    expect(screen.getByText('All caught up!')).toBeInTheDocument();
    expect(screen.getByText("Let's learn your first word! 🌱")).toBeInTheDocument();
    expect(console.error).toHaveBeenCalledTimes(2);
    expect(capture).not.toHaveBeenCalled();
  });

  it('opens the share dialog with the figures shown', async () => {
    shell.on('get_my_vocab', pages({ matched: 1, due: 0, reviewed: 1 }, 1));
    shell.on('get_review_streak', () => 3);
    shell.on('get_memory_strength', () => zeros);
    render(<StatsPage />);
    await waitFor(() => expect(document.querySelector('[data-stat="streak"]')).toHaveTextContent('3'));
    await act(async () => fireEvent.click(screen.getByRole('button', { name: /Show off/ })));
    const card = document.querySelector('[data-share-card="stats"]');
    expect(card).toHaveTextContent('🔥3Streak📖2Learned⭐4Lv.');
  });
});
