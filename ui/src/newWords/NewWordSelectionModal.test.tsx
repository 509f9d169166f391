import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { useVocabStore } from '../feeding/vocabStore';
import type { UnlearnedCardPreview } from '../ipc/records';
import { STORAGE_KEYS } from '../storage/localStorage';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import { NewWordSelectionModal } from './NewWordSelectionModal';

vi.mock('../analytics/analytics', () => ({ capture: vi.fn() }));

const flush = () => act(async () => undefined);
// Card 2 is a Chinese card: its pinyin stands under the word.
const preview = (id: number): UnlearnedCardPreview => ({
  card_id: id,
  word: `w${id}`,
  meaning: `m${id}`,
  example: null,
  deck_id: 1,
  pinyin: id === 2 ? 'nǐ hǎo' : null,
});
const today = () => new Date().toISOString().slice(0, 10);

describe('NewWordSelectionModal', () => {
  const shell = withFakeShell('settings');
  let pool: number[];
  let enrolledEvents: number;
  const onEnrolled = () => (enrolledEvents += 1);
  beforeEach(() => {
    useSettingsStore.getState().setLanguage('en');
    useVocabStore.getState().openNewWordSelection();
    usePetStore.setState({ isPromptingNewWords: true, petPhase: 'wandering' });
    pool = [1, 2, 3, 4, 5, 6, 7];
    enrolledEvents = 0;
    window.addEventListener('vocab:enrolled', onEnrolled);
    shell().on('get_new_word_prompt_info', () => [1, 3]);
    shell().on('get_unlearned_words', ({ count, excludeIds }) =>
      pool.filter((id) => !(excludeIds as number[]).includes(id)).slice(0, count as number).map(preview),
    );
    shell().on('mark_card_mastered', () => null);
    shell().on('enroll_words_for_learning', () => null);
  });
  afterEach(() => window.removeEventListener('vocab:enrolled', onEnrolled));

  it('offers up to the day\'s remaining cap, at most five, and five when the cap cannot be read', async () => {
    const { unmount } = render(<NewWordSelectionModal />);
    await flush();
    expect(screen.getAllByRole('button', { name: 'Already know it' })).toHaveLength(2);
    expect(screen.getByText('nǐ hǎo')).toBeInTheDocument();
    unmount();
    shell().on('get_new_word_prompt_info', () => {
      throw { code: 'DatabaseError', message: 'x' };
    });
    render(<NewWordSelectionModal />);
    await flush();
    expect(screen.getAllByRole('button', { name: 'Already know it' })).toHaveLength(5);
  });

  it('shows an error with a retry instead of loading for ever', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    shell().on('get_unlearned_words', () => {
      throw { code: 'DatabaseError', message: 'locked' };
    });
    render(<NewWordSelectionModal />);
    await flush();
    expect(screen.getByRole('alert')).toHaveTextContent("Couldn't load new words.");
    expect(screen.queryByText('Loading words...')).toBeNull();
    shell().on('get_unlearned_words', () => [preview(1)]);
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    await flush();
    expect(screen.getByText('w1')).toBeInTheDocument();
  });

  it('replaces a known word in place, and shows all done when no word is left', async () => {
    pool = [1, 2, 3];
    render(<NewWordSelectionModal />);
    await flush();
    screen.getAllByRole('button', { name: 'Already know it' })[0].focus();
    fireEvent.click(screen.getAllByRole('button', { name: 'Already know it' })[0]);
    await flush();
    expect(shell().calls.find((c) => c.command === 'mark_card_mastered')?.args).toEqual({ cardId: 1 });
    expect(shell().calls.filter((c) => c.command === 'get_unlearned_words').at(-1)?.args).toEqual({ count: 1, excludeIds: [1, 2] });
    expect(screen.getByText('w3')).toBeInTheDocument();
    expect(enrolledEvents).toBe(1);
    // The pressed button went with its word: the focus is on the word now in its place.
    expect(document.activeElement).toBe(within(screen.getByText('w3').closest('li')!).getByRole('button', { name: 'Already know it' }));
    pool = [];
    for (const button of screen.getAllByRole('button', { name: 'Already know it' })) {
      fireEvent.click(button);
      await flush();
    }
    expect(screen.getByText(/You've learned every word/)).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Pick at least 1 word' })).toBeDisabled();
  });

  it('keeps a word whose known mark the full disk refused, and says why', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    shell().on('mark_card_mastered', () => {
      throw { code: 'DiskFull', message: 'database or disk is full' };
    });
    render(<NewWordSelectionModal />);
    await flush();
    fireEvent.click(screen.getAllByRole('button', { name: 'Already know it' })[0]);
    await flush();
    expect(screen.getByRole('alert')).toHaveTextContent('The disk is full, so this was not saved.');
    expect(screen.getByText('w1')).toBeInTheDocument();
    expect(enrolledEvents).toBe(0);
  });

  it('enrols the shown words, snoozes until tomorrow, feeds the pet and closes', async () => {
    render(<NewWordSelectionModal />);
    await flush();
    fireEvent.click(screen.getByRole('button', { name: 'Start learning 2 words' }));
    await flush();
    expect(shell().calls.find((c) => c.command === 'enroll_words_for_learning')?.args).toEqual({ cardIds: [1, 2] });
    expect(localStorage.getItem(STORAGE_KEYS.newWordSnoozedUntil)).toBe(today());
    expect(shell().emitted).toContainEqual({ event: 'pet://feed-now', payload: { cardIds: [1, 2] } });
    expect(usePetStore.getState().isPromptingNewWords).toBe(false);
    expect(useVocabStore.getState().isNewWordSelectionOpen).toBe(false);
    expect(enrolledEvents).toBe(1);
  });

  it.each([
    ['DatabaseError', 'Could not start studying. Please try again.'],
    ['DiskFull', 'The disk is full, so this was not saved. Free some space, then try again.'],
  ])('says why the words could not be enrolled (%s) and stays open', async (code, told) => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    shell().on('enroll_words_for_learning', () => {
      throw { code, message: 'Database error: database or disk is full' };
    });
    render(<NewWordSelectionModal />);
    await flush();
    fireEvent.click(screen.getByRole('button', { name: 'Start learning 2 words' }));
    await flush();
    expect(screen.getByRole('alert')).toHaveTextContent(told);
    expect(useVocabStore.getState().isNewWordSelectionOpen).toBe(true);
    expect(shell().emitted.some((e) => e.event === 'pet://feed-now')).toBe(false);
  });

  it.each([
    ['skipping in the spaced mode snoozes and sends the pet away', 'Skip studying', today(), 'exiting'],
    ['the close button only closes', 'Close', null, 'wandering'],
  ])('%s', async (_, button, snoozed, phase) => {
    useSettingsStore.getState().setPetMode('mode2');
    render(<NewWordSelectionModal />);
    await flush();
    fireEvent.click(screen.getByRole('button', { name: button }));
    expect(localStorage.getItem(STORAGE_KEYS.newWordSnoozedUntil)).toBe(snoozed);
    expect(usePetStore.getState().petPhase).toBe(phase);
    expect(useVocabStore.getState().isNewWordSelectionOpen).toBe(false);
  });
});
