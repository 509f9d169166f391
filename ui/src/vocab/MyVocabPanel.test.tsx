import { act, fireEvent, render, screen } from '@testing-library/react';
import { useVocabStore } from '../feeding/vocabStore';
import type { MyVocabCard } from '../ipc/records';
import { useSettingsStore } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import { MyVocabPanel } from './MyVocabPanel';
import { filterVocab } from './vocabRules';

vi.mock('../analytics/analytics', () => ({ capture: vi.fn() }));

const HOUR = 3_600_000;
const flush = () => act(async () => undefined);
const drawnWords = () => [...document.querySelectorAll('.my-vocab__word')].map((word) => word.textContent);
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
  let learningCards: MyVocabCard[];
  beforeEach(() => {
    useSettingsStore.getState().setLanguage('en');
    useVocabStore.getState().closeNewWordSelection();
    promptInfo = [0, 5];
    shell().on('get_new_card_cap_setting', () => 5);
    shell().on('set_new_card_cap', () => null);
    shell().on('get_new_word_prompt_info', () => promptInfo);
    learningCards = [learning(1, 1.5 * HOUR), learning(2, -HOUR), learning(3, 60 * HOUR, { state: 0, learning_step: 0 })];
    // The back end's paging: due cards first, then the asked slice.
    shell().on('get_my_vocab', ({ search, offset, limit }) => {
      const kept = filterVocab(learningCards, String(search)).sort((a, b) => Date.parse(a.due_date) - Date.parse(b.due_date));
      return {
        new_cards_today: 5,
        new_card_cap: 5,
        review_streak: 0,
        learning_cards: kept.slice(Number(offset), Number(offset) + Number(limit)),
        mastered_cards: [],
        matched: kept.length,
        due: kept.filter((card) => Date.parse(card.due_date) <= Date.now()).length,
      };
    });
  });
  afterEach(() => vi.restoreAllMocks());

  it('groups due and upcoming cards, marking a still-new card blocked by the cap', async () => {
    render(<MyVocabPanel list="learning" />);
    await flush();
    expect(screen.getByText('Due now (1)')).toBeInTheDocument();
    expect(screen.getByText('2 h left')).toHaveClass('schedule-badge--soon');
    expect(screen.getByText('Tomorrow (daily limit reached)')).toHaveClass('schedule-badge--tomorrow');
  });

  it('draws only the rows in view of a long list, and later rows once scrolled there', async () => {
    learningCards = Array.from({ length: 75_685 }, (_, i) => learning(i, i * 60_000 - HOUR));
    vi.spyOn(HTMLElement.prototype, 'clientHeight', 'get').mockReturnValue(600);
    render(<MyVocabPanel list="learning" />);
    await flush();
    const scroller = document.querySelector('.windowed-list') as HTMLElement;
    const drawn = scroller.querySelectorAll('li');
    expect(drawn.length).toBeGreaterThan(5);
    expect(drawn.length).toBeLessThan(40);
    expect(drawnWords()[0]).toBe('w0');
    expect(shell().calls.filter((c) => c.command === 'get_my_vocab')).toHaveLength(1);

    const row = 60_000;
    act(() => {
      scroller.scrollTop = row * 60;
      fireEvent.scroll(scroller);
    });
    await flush();
    const words = drawnWords();
    expect(words).not.toContain('w0');
    // Rows 0 and 62 are the two headings: row 60,000 is card 59,998.
    const card = screen.getByText('w59998').closest('li');
    expect(card).toBe(scroller.querySelector(`li[style*="top: ${row * 60}px"]`));
    expect(scroller.querySelectorAll('li').length).toBeLessThan(40);
    expect(shell().calls.filter((c) => c.command === 'get_my_vocab').map((c) => c.args.offset)).toEqual([0, 59_900, 60_000]);
  });

  it('searches in the back end and shows what it keeps', async () => {
    render(<MyVocabPanel list="learning" />);
    await flush();
    fireEvent.change(screen.getByRole('textbox'), { target: { value: ' W3 ' } });
    await flush();
    expect(drawnWords()).toEqual(['w3']);
    expect(shell().calls.at(-1)?.args).toEqual({ list: 'learning', search: 'W3', offset: 0, limit: 100 });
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
