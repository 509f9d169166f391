import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import type { DeckInfo } from '../ipc/records';
import { useSettingsStore } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import { WriteFailureToast } from '../widgets/WriteFailureToast';
import { DeckSelector, type DeckSelectorProps } from './DeckSelector';
import { deck } from './testDecks';

const SECTIONS = [
  { group: 'oxford', heading: 'Oxford levels' },
  { group: 'topic', heading: 'Topics' },
] as const;

const flush = () => act(async () => undefined);
const activeLevels = () =>
  [...document.querySelectorAll('[data-deck-level]')]
    .filter((row) => row.querySelector('.deck-row__studying'))
    .map((row) => row.getAttribute('data-deck-level'));
const rowOf = (level: string) => document.querySelector(`[data-deck-level="${level}"]`) as HTMLElement;

describe('DeckSelector', () => {
  const shell = withFakeShell('settings');
  let decks: DeckInfo[];
  let activeSets: number[][];
  beforeEach(() => {
    useSettingsStore.getState().setLanguage('en');
    activeSets = [];
    shell().on('list_decks', () => decks);
  });

  async function mount(props: Partial<DeckSelectorProps> = {}) {
    render(
      <DeckSelector
        onActiveDecksChange={(ids) => activeSets.push([...ids].sort())}
        sections={SECTIONS}
        ctaVariant="button"
        {...props}
      />,
    );
    await flush();
  }

  it('opens only the first section when nothing is active and collapses long sections until searching', async () => {
    decks = [...Array.from({ length: 9 }, (_, i) => deck('topic_t', { name: `Topic ${i}` })), deck('A1')];
    await mount();
    const topic = document.querySelector('[data-deck-group="topic"]') as HTMLElement;
    expect(within(topic).getByRole('button', { name: /Topics/ })).toHaveAttribute('aria-expanded', 'false');
    fireEvent.click(within(topic).getByRole('button', { name: /Topics/ }));
    expect(within(topic).getAllByText(/^Topic \d$/)).toHaveLength(6);
    fireEvent.click(within(topic).getByRole('button', { name: 'Show 3 more' }));
    expect(within(topic).getAllByText(/^Topic \d$/)).toHaveLength(9);
    expect(within(topic).getByRole('button', { name: 'Show less' })).toBeInTheDocument();
  });

  it.each([
    ['all nine matches while searching', 'topic', 9],
    ['the no-match text with the trimmed query', '  qq  ', 0],
  ])('shows %s', async (_, query, rows) => {
    decks = Array.from({ length: 9 }, (_, i) => deck('topic_t', { name: `Topic ${i}` }));
    await mount({ query });
    expect(document.querySelectorAll('[data-deck-level]')).toHaveLength(rows);
    if (rows === 0) expect(screen.getByText('No deck matches “qq”')).toBeInTheDocument();
    else expect(screen.queryByRole('button', { name: /Show \d more/ })).not.toBeInTheDocument();
  });

  it('asks before switching language and then shows the activation rule before the back end answers', async () => {
    decks = [deck('A1', { is_active: true }), deck('chinese_hsk1', { is_active: true }), deck('starter')];
    shell().on('set_deck_active', () => new Promise(() => undefined));
    await mount({ sections: [...SECTIONS, { group: 'chinese', heading: 'Chinese' }] });
    fireEvent.click(within(rowOf('starter')).getByRole('button', { name: 'Study this deck' }));
    const dialog = screen.getByRole('alertdialog', { name: 'Switch study language?' });
    expect(dialog).toHaveTextContent('pause your Chinese decks');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Switch' }));
    expect(activeLevels()).toEqual(['starter']);
    expect(shell().calls.at(-1)).toEqual({ command: 'set_deck_active', args: { deckId: decks[2].id, active: true } });
  });

  it('asks before studying a second deck only where the first stays on', async () => {
    decks = [deck('A1', { is_active: true }), deck('A2', { name: 'A2 — Elementary' }), deck('starter')];
    shell().on('set_deck_active', () => null);
    await mount({ sections: undefined, confirmAddDeck: true, ctaVariant: 'toggle' });
    fireEvent.click(within(rowOf('A2')).getByRole('switch'));
    expect(screen.getByRole('alertdialog')).toHaveTextContent('Add “A2” to the decks');
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    await waitFor(() => expect(screen.queryByRole('alertdialog')).toBeNull());
    expect(activeLevels()).toEqual(['A1']);
    fireEvent.click(within(rowOf('starter')).getByRole('switch'));
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(activeLevels()).toEqual(['starter']);
  });

  it('rolls a failed toggle back exactly, including after the command time-out', async () => {
    decks = [deck('A1', { is_active: true }), deck('topic_x')];
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    vi.useFakeTimers();
    try {
      shell().on('set_deck_active', () => new Promise(() => undefined));
      await mount();
      fireEvent.click(within(rowOf('A1')).getByRole('button', { name: 'Studying' }));
      expect(activeLevels()).toEqual([]);
      await act(async () => void vi.advanceTimersByTime(10_000));
      expect(activeLevels()).toEqual(['A1']);
      expect(activeSets.at(-1)).toEqual([decks[0].id]);
    } finally {
      vi.useRealTimers();
    }
  });

  it('tells a toggle the full disk refused, and rolls it back', async () => {
    decks = [deck('A1', { is_active: true }), deck('topic_x')];
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    shell().on('set_deck_active', () => {
      throw { code: 'DiskFull', message: 'database or disk is full' };
    });
    render(<WriteFailureToast />);
    await mount();
    fireEvent.click(within(rowOf('A1')).getByRole('button', { name: 'Studying' }));
    expect(await screen.findByRole('status')).toHaveTextContent('The disk is full, so this was not saved.');
    // The toast's store renders synchronously, the roll-back in React's next task.
    await waitFor(() => expect(activeLevels()).toEqual(['A1']));
  });

  it('never lets a failed toggle undo a later one: the list is read again instead', async () => {
    decks = [deck('A1', { is_active: true }), deck('topic_x', { is_active: true })];
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const replies: ((ok: boolean) => void)[] = [];
    shell().on(
      'set_deck_active',
      () => new Promise((resolve, reject) => replies.push((ok) => (ok ? resolve(null) : reject({ code: 'DatabaseError', message: 'busy' })))),
    );
    await mount();
    fireEvent.click(within(rowOf('A1')).getByRole('button', { name: 'Studying' }));
    fireEvent.click(within(rowOf('topic_x')).getByRole('button', { name: 'Studying' }));
    expect(activeLevels()).toEqual([]);
    decks = [deck('A1', { id: decks[0].id, is_active: true }), deck('topic_x', { id: decks[1].id })];
    await act(async () => replies[0](false));
    expect(activeLevels()).toEqual(['A1']);
    expect(shell().calls.filter((call) => call.command === 'list_decks')).toHaveLength(2);
  });
});
