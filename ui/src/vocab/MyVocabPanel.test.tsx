import { act, fireEvent, render, screen } from '@testing-library/react';
import { useVocabStore } from '../feeding/vocabStore';
import type { MyVocabCard } from '../ipc/records';
import { useSettingsStore } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import { WriteFailureToast } from '../widgets/WriteFailureToast';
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
  pinyin: null,
  tone_marks: null,
  ...fields,
});
// The back end's order: due time, then id.
const byDue = (a: MyVocabCard, b: MyVocabCard) => Date.parse(a.due_date) - Date.parse(b.due_date) || a.id - b.id;

describe('MyVocabPanel', () => {
  const shell = withFakeShell('settings');
  /** Serves the mastered list alone, as `cards()` holds it at each read. */
  const serveMastered = (cards: () => MyVocabCard[]) =>
    shell().on('get_my_vocab', () => ({
      new_cards_today: 0,
      new_card_cap: 5,
      review_streak: 0,
      learning_cards: [],
      mastered_cards: cards(),
      matched: cards().length,
      due: 0,
      next: null,
    }));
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
    // The back end's paging: due cards first, then the asked slice, at a position or after a place.
    shell().on('get_my_vocab', ({ search, offset, limit, after }) => {
      const kept = filterVocab(learningCards, String(search)).sort(byDue);
      const place = after as { at: string; id: number } | undefined;
      const first = place ? kept.findIndex((card) => byDue(card, learning(place.id, Date.parse(place.at) - Date.now())) > 0) : Number(offset);
      const start = first < 0 ? kept.length : first;
      const cards = kept.slice(start, start + Number(limit));
      const last = cards.at(-1);
      return {
        new_cards_today: 5,
        new_card_cap: 5,
        review_streak: 0,
        learning_cards: cards,
        mastered_cards: [],
        matched: kept.length,
        due: kept.filter((card) => Date.parse(card.due_date) <= Date.now()).length,
        next: last && start + cards.length < kept.length ? { at: last.due_date, id: last.id } : null,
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

  it('reads afresh when a card is reviewed, keeping the place and showing every card once', async () => {
    learningCards = Array.from({ length: 300 }, (_, i) => learning(i, i * 60_000 + HOUR));
    vi.spyOn(HTMLElement.prototype, 'clientHeight', 'get').mockReturnValue(600);
    render(<MyVocabPanel list="learning" />);
    await flush();
    const scroller = document.querySelector('.windowed-list') as HTMLElement;
    act(() => {
      scroller.scrollTop = 150 * 60;
      fireEvent.scroll(scroller);
    });
    await flush();
    const topCard = () => document.querySelector(`li[style*="top: ${scroller.scrollTop}px"] [data-card-id]`)?.getAttribute('data-card-id');
    expect(topCard()).toBe('149');
    // Cards above the view are reviewed: two are due later than every other, one is due now.
    learningCards[3] = learning(3, 400 * 60_000 + HOUR);
    learningCards[4] = learning(4, 401 * 60_000 + HOUR);
    learningCards[5] = learning(5, -HOUR);
    act(() => shell().fire('pet://state-changed', { pet_state: {} }));
    await flush();
    await flush();
    expect(topCard()).toBe('149');
    const ids = [...scroller.querySelectorAll('[data-card-id]')].map((row) => row.getAttribute('data-card-id'));
    expect(new Set(ids).size).toBe(ids.length);
    expect(scroller.querySelectorAll('li').length).toBeLessThan(40);
    act(() => {
      scroller.scrollTop = 0;
      fireEvent.scroll(scroller);
    });
    expect(screen.getByText('Due now (1)')).toBeInTheDocument();
  });

  it('moves a current row with the keys and keeps it in view after a long jump', async () => {
    learningCards = Array.from({ length: 2_000 }, (_, i) => learning(i, i * 60_000 + HOUR));
    vi.spyOn(HTMLElement.prototype, 'clientHeight', 'get').mockReturnValue(600);
    render(<MyVocabPanel list="learning" />);
    await flush();
    const list = screen.getByRole('listbox', { name: 'Learning' });
    const current = () => document.getElementById(list.getAttribute('aria-activedescendant') ?? '')?.querySelector('[data-card-id]')?.getAttribute('data-card-id');
    const press = async (key: string) => {
      fireEvent.keyDown(list, { key });
      await flush();
    };
    await press('ArrowDown');
    expect(current()).toBe('0');
    await press('End');
    expect(current()).toBe('1999');
    expect(list.scrollTop).toBe(2_001 * 60 - 600);
    await press('ArrowUp');
    expect(current()).toBe('1998');
    await press('PageUp');
    expect(current()).toBe('1988');
    await press('PageDown');
    expect(current()).toBe('1998');
    await press('Home');
    expect(current()).toBe('0');
    expect(list.scrollTop).toBe(60);
    expect(list.tabIndex).toBe(0);
  });

  it('makes the mastered list one tab stop whose current row Enter or Space sends back to learning', async () => {
    let mastered = [1, 2, 3].map((id) => learning(id, HOUR, { mastered_at: '2026-01-01T00:00:00Z' }));
    serveMastered(() => mastered);
    shell().on('unmark_card_mastered', ({ cardId }) => {
      mastered = mastered.filter((card) => card.id !== cardId);
      return null;
    });
    vi.spyOn(HTMLElement.prototype, 'clientHeight', 'get').mockReturnValue(600);
    render(<MyVocabPanel list="mastered" />);
    await flush();
    const list = screen.getByRole('listbox', { name: 'Mastered' });
    expect([...list.querySelectorAll('button')].map((button) => button.tabIndex)).toEqual([-1, -1, -1]);
    const unmarked = () => shell().calls.filter((c) => c.command === 'unmark_card_mastered').map((c) => c.args.cardId);
    fireEvent.keyDown(list, { key: 'Enter' });
    await flush();
    expect(unmarked()).toEqual([]);
    fireEvent.keyDown(list, { key: 'ArrowDown' });
    // The row sent back leaves the list; the one that takes its place is current.
    for (const [key, card] of [
      ['Enter', 1],
      [' ', 2],
    ] as const) {
      fireEvent.keyDown(list, { key });
      await flush();
      expect(unmarked().at(-1)).toBe(card);
    }
    expect(drawnWords()).toEqual(['w3']);
  });

  describe('on a full disk', () => {
    const DISK_FULL = 'The disk is full, so this was not saved.';
    const full = () => {
      throw { code: 'DiskFull', message: 'database or disk is full' };
    };
    const withNotice = (list: 'learning' | 'mastered') =>
      render(
        <>
          <MyVocabPanel list={list} />
          <WriteFailureToast />
        </>,
      );

    it('tells a relearn it refused and keeps the word mastered', async () => {
      vi.spyOn(console, 'error').mockImplementation(() => undefined);
      const mastered = [learning(1, HOUR, { mastered_at: '2026-01-01T00:00:00Z' })];
      serveMastered(() => mastered);
      shell().on('unmark_card_mastered', full);
      withNotice('mastered');
      await flush();
      fireEvent.click(screen.getByRole('button', { name: 'Relearn' }));
      expect(await screen.findByRole('status')).toHaveTextContent(DISK_FULL);
      expect(drawnWords()).toEqual(['w1']);
    });

    it('tells a daily cap it refused and shows the stored cap again', async () => {
      vi.spyOn(console, 'error').mockImplementation(() => undefined);
      shell().on('set_new_card_cap', full);
      withNotice('learning');
      await flush();
      fireEvent.change(screen.getByRole('slider'), { target: { value: 12 } });
      expect(screen.getByText('12 words')).toBeInTheDocument();
      expect(await screen.findByRole('status')).toHaveTextContent(DISK_FULL);
      expect(await screen.findByText('5 words')).toBeInTheDocument();
    });
  });

  it('searches in the back end and shows what it keeps, or that it keeps nothing', async () => {
    render(<MyVocabPanel list="learning" />);
    await flush();
    fireEvent.change(screen.getByRole('textbox'), { target: { value: ' W3 ' } });
    await flush();
    expect(drawnWords()).toEqual(['w3']);
    expect(shell().calls.at(-1)?.args).toEqual({ list: 'learning', search: 'W3', offset: 0, limit: 100 });
    fireEvent.change(screen.getByRole('textbox'), { target: { value: 'xyz' } });
    await flush();
    expect(document.querySelector('.my-vocab__empty')?.textContent).toBe('No words match your search.');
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
