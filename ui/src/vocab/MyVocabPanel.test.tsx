import { act, fireEvent, render, screen } from '@testing-library/react';
import { useVocabStore } from '../feeding/vocabStore';
import type { MyVocabCard } from '../ipc/records';
import { useSettingsStore } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import { MyVocabPanel } from './MyVocabPanel';

vi.mock('../analytics/analytics', () => ({ capture: vi.fn() }));

const HOUR = 3_600_000;
const flush = () => act(async () => undefined);
const learning = (id: number, dueIn: number, fields: Partial<MyVocabCard> = {}): MyVocabCard => ({
  id,
  word: `w${id}`,
  meaning: `m${id}`,
  due_date: new Date(Date.now() + dueIn).toISOString(),
  state: 1,
  learning_step: 1,
  mastered_at: null,
  reps: 1,
  ...fields,
});

describe('MyVocabPanel', () => {
  const shell = withFakeShell('settings');
  let promptInfo: [number, number];
  beforeEach(() => {
    useSettingsStore.getState().setLanguage('en');
    useVocabStore.getState().closeNewWordSelection();
    promptInfo = [0, 5];
    shell().on('get_new_card_cap_setting', () => 5);
    shell().on('set_new_card_cap', () => null);
    shell().on('get_new_word_prompt_info', () => promptInfo);
    shell().on('get_my_vocab', () => ({
      new_cards_today: 5,
      new_card_cap: 5,
      review_streak: 0,
      learning_cards: [learning(1, 1.5 * HOUR), learning(2, -HOUR), learning(3, 60 * HOUR, { state: 0, learning_step: 0 })],
      mastered_cards: [],
    }));
  });

  it('groups due and upcoming cards, marking a still-new card blocked by the cap', async () => {
    render(<MyVocabPanel list="learning" />);
    await flush();
    expect(screen.getByText('Due now (1)')).toBeInTheDocument();
    expect(screen.getByText('2 h left')).toHaveClass('schedule-badge--soon');
    expect(screen.getByText('Tomorrow (daily limit reached)')).toHaveClass('schedule-badge--tomorrow');
  });

  it('stores only the last slider value, 300 ms after the last move', async () => {
    vi.useFakeTimers();
    try {
      render(<MyVocabPanel list="learning" />);
      await flush();
      const slider = screen.getByRole('slider');
      for (const value of [6, 9, 12]) fireEvent.change(slider, { target: { value } });
      expect(screen.getByText('12 words')).toBeInTheDocument();
      act(() => void vi.advanceTimersByTime(299));
      expect(shell().calls.filter((c) => c.command === 'set_new_card_cap')).toHaveLength(0);
      act(() => void vi.advanceTimersByTime(1));
      expect(shell().calls.filter((c) => c.command === 'set_new_card_cap').map((c) => c.args)).toEqual([{ cap: 12 }]);
    } finally {
      vi.useRealTimers();
    }
  });

  it.each([
    ['at the cap shows the notice and opens nothing', [5, 5] as [number, number], false],
    ['below the cap opens the picker', [2, 5] as [number, number], true],
  ])('picking new words %s', async (_, info, opens) => {
    promptInfo = info;
    render(<MyVocabPanel list="learning" />);
    await flush();
    fireEvent.click(screen.getByRole('button', { name: /Pick new words/ }));
    await flush();
    expect(useVocabStore.getState().isNewWordSelectionOpen).toBe(opens);
    expect(screen.queryByText('That\'s enough new words for today 💪') !== null).toBe(!opens);
  });
});
