import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { capture } from '../analytics/analytics';
import { deck } from '../decks/testDecks';
import type { DeckInfo, VocabCard } from '../ipc/records';
import { useSettingsStore } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import { WriteFailureToast } from '../widgets/WriteFailureToast';
import { vocabCard } from '../testing/fixtures';
import { filterVocab } from './vocabRules';
import { VocabManager } from './VocabManager';

vi.mock('../analytics/analytics', () => ({ capture: vi.fn(), captureException: vi.fn() }));
vi.mock('../widgets/clipLoader', () => ({ loadClip: () => new Promise(() => undefined) }));

const flush = () => act(async () => undefined);

const card = (id: number, deckId: number, fields: Partial<VocabCard> = {}) =>
  vocabCard(id, { deck_id: deckId, due_date: '', ...fields });

describe('VocabManager', () => {
  const shell = withFakeShell('settings');
  let decks: DeckInfo[];
  let cards: VocabCard[];
  const builtin = deck('A1', { id: 1, is_active: true });
  const mine = deck('custom', { id: 6, name: 'My words' });

  beforeEach(() => {
    vi.mocked(capture).mockClear();
    useSettingsStore.getState().setLanguage('en');
    decks = [builtin, mine];
    cards = [];
    shell().on('list_decks', () => decks);
    // The back end's paging, over the cards of the asked deck only.
    shell().on('list_deck_vocab', ({ deckId, search, offset, limit }) => {
      const inDeck = cards.filter((c) => c.deck_id === deckId);
      const kept = filterVocab(inDeck, String(search));
      return { cards: kept.slice(Number(offset), Number(offset) + Number(limit)), matched: kept.length, total: inDeck.length };
    });
  });

  async function openDeck(target: DeckInfo) {
    render(<VocabManager action={null} onActionHandled={() => undefined} lang="en" />);
    await flush();
    await viewDeck(target);
  }
  async function viewDeck(target: DeckInfo) {
    const group = target.is_builtin ? 'oxford' : 'mine';
    const section = document.querySelector(`[data-deck-group="${group}"]`) as HTMLElement;
    if (!within(section).queryByRole('button', { name: 'View word list' })) fireEvent.click(within(section).getAllByRole('button')[0]);
    fireEvent.click(within(section).getByRole('button', { name: 'View word list' }));
    await flush();
  }
  const calls = (command: string) => shell().calls.filter((call) => call.command === command);

  it('pages a deck of 101 words and goes back to the first page on a search, reporting it from 2 letters', async () => {
    cards = Array.from({ length: 101 }, (_, i) => card(i + 1, 1));
    await openDeck(builtin);
    expect(screen.getByText('1 / 3')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Next page' }));
    await flush();
    fireEvent.click(screen.getByRole('button', { name: 'Next page' }));
    await flush();
    expect(screen.getAllByRole('row')).toHaveLength(2);
    expect(calls('list_deck_vocab').at(-1)!.args).toMatchObject({ deckId: 1, offset: 100, limit: 50 });
    fireEvent.change(screen.getByRole('textbox', { name: /Search words/ }), { target: { value: '1' } });
    await flush();
    expect(screen.getByText('21 of 101 words')).toBeInTheDocument();
    expect(capture).not.toHaveBeenCalledWith('vocab_searched', expect.anything());
    fireEvent.change(screen.getByRole('textbox', { name: /Search words/ }), { target: { value: ' 10 ' } });
    await flush();
    expect(capture).toHaveBeenCalledWith('vocab_searched', { query_length: 2 });
    expect(screen.queryByText(/ \/ /)).not.toBeInTheDocument();
  }, 20_000);

  it('offers edit and delete only in custom decks; studying a new word enrols it at once', async () => {
    cards = [card(1, 1), card(2, 6)];
    shell().on('enroll_words_for_learning', () => {
      cards = [card(1, 1, { due_date: new Date(Date.now() + 86_400_000).toISOString(), reps: 1 }), cards[1]];
      return null;
    });
    await openDeck(builtin);
    expect(screen.queryByRole('button', { name: 'Delete' })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Study' }));
    await flush();
    expect(calls('enroll_words_for_learning')[0].args).toEqual({ cardIds: [1] });
    expect(shell().emitted).toContainEqual({ event: 'pet://feed-now', payload: { cardIds: [1] } });
    expect(screen.getByText('Tomorrow')).toBeInTheDocument();
  });

  it('asks before studying a word again, since that resets its progress', async () => {
    cards = [card(1, 1, { due_date: '2026-01-01T00:00:00Z', reps: 4 })];
    shell().on('enroll_words_for_learning', () => null);
    await openDeck(builtin);
    fireEvent.click(screen.getByRole('button', { name: 'Study again' }));
    expect(calls('enroll_words_for_learning')).toHaveLength(0);
    fireEvent.click(screen.getByRole('button', { name: 'Start over' }));
    await flush();
    expect(calls('enroll_words_for_learning')).toHaveLength(1);
  });

  it('adds a word, keeping the dialog and values on a duplicate', async () => {
    shell().on('add_vocab', (args) => {
      if (args.word === 'cat') throw { code: 'DuplicateWord', message: 'duplicate word: cat' };
      const added = card(9, 6, { word: String(args.word), meaning: String(args.meaning) });
      cards = [...cards, added];
      return added;
    });
    await openDeck(mine);
    fireEvent.click(screen.getAllByRole('button', { name: 'Add word' })[0]);
    const dialog = screen.getByRole('dialog');
    fireEvent.change(within(dialog).getByRole('textbox', { name: 'Word' }), { target: { value: ' cat ' } });
    fireEvent.change(within(dialog).getByRole('textbox', { name: 'Meaning' }), { target: { value: 'con mèo' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await flush();
    expect(within(dialog).getByText('That word already exists.')).toBeInTheDocument();
    expect(within(dialog).getByRole('textbox', { name: 'Word' })).toHaveValue(' cat ');
    expect(calls('add_vocab')[0].args).toEqual({
      deckId: 6, word: 'cat', meaning: 'con mèo', example: null, phonBr: null, phonNAm: null, pos: null, pinyin: null,
    });
    fireEvent.change(within(dialog).getByRole('textbox', { name: 'Word' }), { target: { value: 'dog' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await flush();
    expect(screen.getByText('dog')).toBeInTheDocument();
    expect(shell().emitted).toContainEqual({ event: 'pet://vocab-updated', payload: {} });
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
  });

  it.each([
    ['a Chinese deck, with the pinyin typed', 'zh', deck('chinese_hsk1', { id: 11 }), 'chinese', ' píng guǒ ', 'píng guǒ'],
    ['a built-in English deck', 'en', deck('A1', { id: 1 }), 'oxford', null, null],
  ] as const)('adds a word into the open deck: %s', async (_, lang, open, group, typed, pinyin) => {
    decks = [open, mine];
    shell().on('add_vocab', (args) => {
      const added = card(9, Number(args.deckId), { word: String(args.word), meaning: String(args.meaning) });
      cards = [...cards, added];
      return added;
    });
    render(<VocabManager action={null} onActionHandled={() => undefined} lang={lang} />);
    await flush();
    const section = document.querySelector(`[data-deck-group="${group}"]`) as HTMLElement;
    if (!within(section).queryByRole('button', { name: 'View word list' })) fireEvent.click(within(section).getAllByRole('button')[0]);
    fireEvent.click(within(section).getByRole('button', { name: 'View word list' }));
    await flush();
    fireEvent.click(screen.getAllByRole('button', { name: 'Add word' })[0]);
    const dialog = screen.getByRole('dialog');
    fireEvent.change(within(dialog).getByRole('textbox', { name: 'Word' }), { target: { value: '苹果' } });
    fireEvent.change(within(dialog).getByRole('textbox', { name: 'Meaning' }), { target: { value: 'quả táo' } });
    if (typed === null) expect(within(dialog).queryByRole('textbox', { name: 'Pinyin' })).toBeNull();
    else fireEvent.change(within(dialog).getByRole('textbox', { name: 'Pinyin' }), { target: { value: typed } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await flush();
    expect(calls('add_vocab')[0].args).toMatchObject({ deckId: open.id, word: '苹果', pinyin });
    expect(screen.getByText('苹果')).toBeInTheDocument();
  });

  it('edits a row, refusing an empty meaning without asking and naming a duplicate', async () => {
    cards = [card(1, 6)];
    shell().on('update_vocab', () => {
      throw { code: 'DuplicateWord', message: 'duplicate word: word2' };
    });
    await openDeck(mine);
    fireEvent.click(screen.getByRole('button', { name: 'Word' }));
    fireEvent.change(screen.getByRole('textbox', { name: 'Meaning' }), { target: { value: '  ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save' }));
    await flush();
    expect(screen.getByText('Meaning', { selector: 'p' })).toBeInTheDocument();
    expect(calls('update_vocab')).toHaveLength(0);
    fireEvent.change(screen.getByRole('textbox', { name: 'Meaning' }), { target: { value: 'mới' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save' }));
    await flush();
    expect(calls('update_vocab')[0].args).toEqual({ cardId: 1, word: 'word1', meaning: 'mới', example: null });
    expect(screen.getByText('That word already exists.')).toBeInTheDocument();
    // Only the code says "duplicate": a database failure that mentions the constraint is a failed save.
    shell().on('update_vocab', () => {
      throw { code: 'DatabaseError', message: 'UNIQUE constraint failed: vocab_cards.word' };
    });
    fireEvent.click(screen.getByRole('button', { name: 'Save' }));
    await flush();
    expect(screen.getByText('Save failed.')).toBeInTheDocument();
    shell().on('update_vocab', () => {
      cards = [card(1, 6, { meaning: 'mới' })];
      return null;
    });
    fireEvent.click(screen.getByRole('button', { name: 'Save' }));
    await flush();
    expect(screen.getByText('mới')).toBeInTheDocument();
  });

  it('keeps the shown list on becoming visible unless a row\'s id, due date or reviews moved', async () => {
    cards = [card(1, 6)];
    await openDeck(mine);
    cards = [card(1, 6, { meaning: 'changed elsewhere' })];
    await act(async () => void document.dispatchEvent(new Event('visibilitychange')));
    expect(screen.getByText('meaning1')).toBeInTheDocument();
    cards = [card(1, 6, { meaning: 'changed elsewhere', reps: 1 })];
    await act(async () => void document.dispatchEvent(new Event('visibilitychange')));
    expect(screen.getByText('changed elsewhere')).toBeInTheDocument();
  });

  it('reads only the open deck\'s page of words, only while a deck is open', async () => {
    cards = [card(1, 6)];
    render(<VocabManager action={null} onActionHandled={() => undefined} lang="en" />);
    await flush();
    expect(calls('list_deck_vocab')).toHaveLength(0);
    await act(async () => void document.dispatchEvent(new Event('visibilitychange')));
    expect(calls('list_deck_vocab')).toHaveLength(0);
    await viewDeck(mine);
    expect(calls('list_deck_vocab').map((call) => call.args)).toEqual([{ deckId: 6, search: '', offset: 0, limit: 50 }]);
    expect(screen.getByText('word1')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Decks' }));
    await flush();
    cards = [card(1, 6), card(2, 6)];
    await viewDeck(mine);
    expect(calls('list_deck_vocab')).toHaveLength(2);
    expect(screen.getByText('word2')).toBeInTheDocument();
  });

  it('moves the focus into an edited row or a delete question, closes them on Escape and saves on Enter', async () => {
    cards = [card(1, 6)];
    shell().on('update_vocab', () => null);
    await openDeck(mine);
    const edit = screen.getByRole('button', { name: 'Word' });
    edit.focus();
    fireEvent.click(edit);
    expect(screen.getByRole('textbox', { name: 'Word' })).toHaveFocus();
    fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    await flush();
    expect(screen.queryByRole('textbox', { name: 'Word' })).toBeNull();
    expect(screen.getByRole('button', { name: 'Word' })).toHaveFocus();

    fireEvent.click(screen.getByRole('button', { name: 'Delete' }));
    expect(screen.getByRole('button', { name: 'Delete?' })).toHaveFocus();
    fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    await flush();
    expect(screen.queryByRole('button', { name: 'Delete?' })).toBeNull();
    expect(screen.getByRole('button', { name: 'Delete' })).toHaveFocus();

    fireEvent.click(screen.getByRole('button', { name: 'Word' }));
    fireEvent.change(screen.getByRole('textbox', { name: 'Meaning' }), { target: { value: 'mới' } });
    fireEvent.submit(screen.getByRole('textbox', { name: 'Meaning' }).closest('form')!);
    await flush();
    expect(calls('update_vocab')[0].args).toEqual({ cardId: 1, word: 'word1', meaning: 'mới', example: null });
  });

  it('shows the page before when a delete empties the last one', async () => {
    cards = Array.from({ length: 51 }, (_, i) => card(i + 1, 6));
    shell().on('delete_vocab', ({ cardId }) => {
      cards = cards.filter((c) => c.id !== cardId);
      return null;
    });
    await openDeck(mine);
    fireEvent.click(screen.getByRole('button', { name: 'Next page' }));
    await flush();
    expect(screen.getByText('2 / 2')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Delete' }));
    fireEvent.click(screen.getByRole('button', { name: 'Delete?' }));
    await flush();
    await flush();
    expect(screen.getAllByRole('row')).toHaveLength(51);
    expect(calls('list_deck_vocab').at(-1)!.args).toMatchObject({ offset: 0 });
  });

  it('deletes a row after confirmation without reading the list again', async () => {
    cards = [card(1, 6), card(2, 6)];
    shell().on('delete_vocab', () => null);
    await openDeck(mine);
    const reads = calls('list_deck_vocab').length;
    fireEvent.click(within(screen.getAllByRole('row')[1]).getByRole('button', { name: 'Delete' }));
    fireEvent.click(screen.getByRole('button', { name: 'Delete?' }));
    await flush();
    expect(screen.queryByText('word1')).toBeNull();
    // The row that took its place holds the focus, not the page's body.
    expect(screen.getByText('word2').closest('tr')).toContainElement(document.activeElement as HTMLElement);
    expect(calls('list_deck_vocab')).toHaveLength(reads);
  });

  it('keeps a word whose delete or study the full disk refused, and tells it', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const full = () => {
      throw { code: 'DiskFull', message: 'database or disk is full' };
    };
    cards = [card(1, 6), card(2, 6)];
    shell().on('delete_vocab', full);
    shell().on('enroll_words_for_learning', full);
    render(<WriteFailureToast />);
    await openDeck(mine);
    const first = () => screen.getByText('word1').closest('tr') as HTMLElement;
    fireEvent.click(within(first()).getByRole('button', { name: 'Study' }));
    await flush();
    expect(first().querySelector('.vocab-message--error')).toHaveTextContent('The disk is full, so this was not saved.');
    fireEvent.click(within(first()).getByRole('button', { name: 'Delete' }));
    fireEvent.click(screen.getByRole('button', { name: 'Delete?' }));
    expect(await screen.findByRole('status')).toHaveTextContent('The disk is full, so this was not saved.');
    expect(screen.getByText('word1')).toBeInTheDocument();
  });

  const pick = (file: File) =>
    act(async () => void fireEvent.change(screen.getByTestId('vocab-file-picker'), { target: { files: [file] } }));

  it.each([
    ['words.XLSX as a workbook', new File([new Uint8Array([80, 75, 3, 4])], 'words.XLSX'), 'import_vocab_xlsx', { deckId: 6, bytes: [80, 75, 3, 4] }],
    ['a UTF-16 list as text', new File([new Uint8Array([0xff, 0xfe, 0x61, 0x00, 0x2c, 0x00, 0x62, 0x00])], 'words.txt'), 'import_vocab_csv', { deckId: 6, csvContent: 'a,b' }],
  ])('imports %s into deck 6, whatever deck is open', async (_, file, command, args) => {
    shell().on(command, () => ({ added: 3, left_out: 2, left_out_rows: [{ word: 'cat', reason: 'in_deck' }, { word: 'Cat', reason: 'repeated' }] }));
    shell().on('unlock_achievement', () => false);
    await openDeck(builtin);
    await pick(file);
    expect(calls(command)[0].args).toEqual(args);
    expect(screen.getByText('Imported words: 3. Left out 2: cat (already in the deck), Cat (repeated in the file)')).toBeInTheDocument();
    expect(capture).toHaveBeenCalledWith('vocab_imported', { count: 3, file_size: file.size });
  });

  it.each([
    ['a file over 2 MB, before reading it', new File([new Uint8Array(3_000_000)], 'big.csv'), null, 'File too large — maximum 2 MB.'],
    ['a text file named .xlsx', new File(['not a zip'], 'fake.xlsx'), 'Excel import error: not a zip archive', 'Invalid file format. Expected columns: word, meaning, example.'],
    [
      'a workbook the back end finds too large',
      new File([new Uint8Array([80, 75, 3, 4])], 'big.xlsx'),
      'Excel import error: the workbook is too large: maximum 2097152 bytes, got 2097153 bytes',
      'File too large — maximum 2 MB.',
    ],
  ])('refuses %s', async (_, file, backEndError, text) => {
    shell().on('import_vocab_xlsx', () => {
      throw { code: 'XlsxError', message: backEndError };
    });
    shell().on('import_vocab_csv', () => 0);
    await openDeck(builtin);
    await pick(file);
    expect(screen.getByText(text)).toBeInTheDocument();
    if (!backEndError) expect(calls('import_vocab_csv')).toHaveLength(0);
  });

  it('saves the template and stays silent when the save dialog is cancelled', async () => {
    shell().on('build_vocab_template_xlsx', () => [1, 2]);
    shell().on('save_binary_file', () => null);
    await openDeck(builtin);
    fireEvent.click(screen.getByRole('button', { name: 'More actions' }));
    fireEvent.click(screen.getByRole('menuitem', { name: /Download template/ }));
    await flush();
    expect(calls('save_binary_file')[0].args).toEqual({ suggestedName: 'talmo-vocab-template.xlsx', bytes: [1, 2] });
    expect(screen.queryByRole('status')).toBeNull();
    shell().on('save_binary_file', () => '/tmp/t.xlsx');
    fireEvent.click(screen.getByRole('button', { name: 'More actions' }));
    fireEvent.click(screen.getByRole('menuitem', { name: /Download template/ }));
    await flush();
    expect(screen.getByText('Template saved!')).toBeInTheDocument();
  });

  it('reports a request as handled when it acts on it, and leaves it pending when it goes first', async () => {
    const handled = vi.fn();
    const request = { action: 'add_word', nonce: 7 };
    const early = render(<VocabManager action={request} onActionHandled={handled} lang="en" />);
    early.unmount();
    await new Promise((done) => setTimeout(done, 5));
    expect(handled).not.toHaveBeenCalled();

    render(<VocabManager action={request} onActionHandled={handled} lang="en" />);
    await waitFor(() => expect(screen.getByRole('dialog')).toBeInTheDocument());
    expect(handled.mock.calls).toEqual([[7]]);
  });
});
