import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MotionGlobalConfig } from 'motion/react';
import { useShellEvents } from '../events/useShellEvents';
import { useCelebrationStore } from '../stores/celebrationStore';
import { CelebrationHost } from '../widgets/CelebrationHost';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import { resetStores, sessionCard } from '../testing/fixtures';
import { useVocabStore } from '../feeding/vocabStore';
import { QuizModal } from './QuizModal';
import { QuizTab } from './QuizTab';

vi.mock('../widgets/clipLoader', () => ({ loadClip: () => new Promise(() => undefined) }));

const shell = withFakeShell('settings');
MotionGlobalConfig.skipAnimations = true;

function reply(item: number, extra: Record<string, unknown> = {}) {
  return {
    session_id: 's1',
    session_type: 'due_review',
    duplicate: false,
    reward_hunger: 5,
    reward_xp: 10,
    reward_applied: true,
    reward_capped: false,
    pet_state: { hunger_level: 70, exp: 10, level: 1, position_x: 0, position_y: 0, is_paused: false },
    completed: false,
    next_due: null,
    scheduled_days: item,
    ...extra,
  };
}

function script(cards = 2, submit: (args: Record<string, unknown>) => unknown = (a) => reply(a.sessionItemId as number)) {
  shell().on('resolve_feeding_session', () => ({
    type: 'due_review',
    session_id: 's1',
    cards: Array.from({ length: cards }, (_, i) => sessionCard(i + 1)),
  }));
  shell().on('get_distractors', () => [{ card_id: 90, meaning: 'd1' }, { card_id: 91, meaning: 'd2' }, { card_id: 92, meaning: 'd3' }]);
  shell().on('submit_feeding_review', submit);
  shell().on('check_and_unlock_achievements', () => []);
  shell().on('get_my_vocab', () => ({ new_cards_today: 1, new_card_cap: 5, review_streak: 0, learning_cards: [], mastered_cards: [] }));
  shell().on('get_random_due_card', () => null);
  shell().on('get_random_active_card', () => null);
  shell().on('log_frontend', () => null);
  shell().on('mark_card_mastered', () => null);
}

/** Picks the right meaning of the card on screen. */
async function pickRight() {
  const option = await waitFor(() => {
    const word = document.querySelector('.mcq-card .word-heading__word')!.textContent!;
    const button = screen.getByRole('button', { name: word.replace('word', 'meaning') });
    expect(button).toBeEnabled();
    return button;
  });
  fireEvent.click(option);
  fireEvent.click(await screen.findByTestId('quiz-continue'));
}

/** The last grade sent for each session item: the final submission's. */
function finalSubmissions() {
  const last = new Map<unknown, unknown>();
  for (const { command, args } of shell().calls) if (command === 'submit_feeding_review') last.set(args.sessionItemId, args.rating);
  return [...last];
}

beforeEach(() => {
  resetStores();
  useSettingsStore.getState().setLanguage('en');
});

describe('the quiz tab', () => {
  it('asks the first five cards of a manual session and grades quick right picks Easy', async () => {
    script(6);
    render(<QuizTab />);
    for (let i = 0; i < 5; i += 1) await pickRight();
    expect(await screen.findByText('Reviewed 5 card(s)')).toBeInTheDocument();
    expect(shell().calls[0]).toEqual({ command: 'resolve_feeding_session', args: { triggerSource: 'manual' } });
    expect(finalSubmissions().sort()).toEqual([[101, 4], [102, 4], [103, 4], [104, 4], [105, 4]]);
    expect(localStorage.getItem('talmo-first-session-done')).toBe('1');
  });

  it('says each word once as its choices come up and once more with its result', async () => {
    script(2);
    shell().on('get_pronunciation_audio', () => null);
    render(<QuizTab />);
    await pickRight();
    await pickRight();
    await screen.findByText('Reviewed 2 card(s)');
    const spoken = shell().calls.filter((c) => c.command === 'get_pronunciation_audio').map((c) => c.args.word as string);
    expect(spoken.sort()).toEqual(['word1', 'word1', 'word2', 'word2']);
  });

  it('queues badges a review unlocked and shrugs off a failing badge check', async () => {
    useCelebrationStore.setState({ queue: [] });
    script(1);
    let checks = 0;
    shell().on('check_and_unlock_achievements', () => {
      checks += 1;
      if (checks > 1) throw { code: 'DatabaseError', message: 'locked' };
      return ['streak_3'];
    });
    render(<QuizTab />);
    await pickRight();
    await screen.findByText('Reviewed 1 card(s)');
    expect(checks).toBe(2);
    expect(useCelebrationStore.getState().queue.map((c) => (c.kind === 'achievement' ? c.badgeKey : c.kind))).toEqual(['streak_3']);
  });

  it('grades a typed answer that was wrong once Hard', async () => {
    useSettingsStore.getState().setTypingEnabled(true);
    script(1);
    render(<QuizTab />);
    const input = await screen.findByPlaceholderText('English word...');
    fireEvent.change(input, { target: { value: 'nope' } });
    fireEvent.keyDown(input, { key: 'Enter' });
    await waitFor(() => expect(input).toHaveValue(''), { timeout: 2000 });
    fireEvent.change(input, { target: { value: ' WORD1 ' } });
    fireEvent.click(screen.getByTestId('typing-submit'));
    expect(await screen.findByText(/Got it — almost clean 💪/)).toBeInTheDocument();
    fireEvent.click(screen.getByTestId('quiz-continue'));
    await pickRight();
    await screen.findByText('Reviewed 1 card(s)');
    expect(finalSubmissions()).toEqual([[101, 2]]);
  });

  it('grades a card whose options cannot load from its typing alone (Good)', async () => {
    script(1);
    shell().on('get_distractors', () => {
      throw { code: 'DatabaseError', message: 'x' };
    });
    render(<QuizTab />);
    await screen.findByText('Reviewed 1 card(s)');
    expect(finalSubmissions()).toEqual([[101, 3]]);
  });

  it.each([
    ['some grades fail: the summary counts them', (item: number) => item === 102, 'Reviewed 1 card(s)', '1 answer(s) could not be saved'],
    ['every grade fails: the pet chokes', () => true, 'Try again', 'I choked 🥺 Try feeding me again!'],
  ])('%s', async (_, fails, first, second) => {
    let eager = true;
    script(2, (args) => {
      if (args.elapsedMs === null && fails(args.sessionItemId as number)) throw { code: 'DatabaseError', message: 'locked' };
      return reply(args.sessionItemId as number, { duplicate: !eager });
    });
    render(<QuizTab />);
    await pickRight();
    eager = true;
    await pickRight();
    expect(await screen.findByText(first)).toBeInTheDocument();
    expect(screen.getByText(second)).toBeInTheDocument();
  });

  it('an expired session ends the quiz with the sulking text', async () => {
    script(1, (args) => {
      if (args.elapsedMs === null) throw { code: 'SessionExpired', message: 'expired' };
      return reply(101);
    });
    render(<QuizTab />);
    await pickRight();
    expect(await screen.findByText(/I waited 30 min/)).toBeInTheDocument();
    expect(shell().calls.some((c) => c.command === 'log_frontend' && String(c.args.message).startsWith('[SUBMIT] ERR(final) item=101 code=SessionExpired msg=expired'))).toBe(true);
  });

  describe('on a full disk', () => {
    const full = () => {
      throw { code: 'DiskFull', message: 'database or disk is full' };
    };
    const DISK_FULL = 'The disk is full, so this was not saved.';

    it('keeps a word whose known mark was refused and an answer whose grade was refused, and says why', async () => {
      vi.spyOn(console, 'error').mockImplementation(() => undefined);
      useSettingsStore.getState().setTypingEnabled(true);
      script(1, full);
      shell().on('mark_card_mastered', full);
      render(<QuizTab />);
      const input = await screen.findByPlaceholderText('English word...');
      fireEvent.click(screen.getByRole('button', { name: /Already know this word/ }));
      await waitFor(() => expect(document.querySelector('.quiz__error-line')).toHaveTextContent(DISK_FULL));
      expect(input).toBeInTheDocument();
      fireEvent.change(input, { target: { value: 'word1' } });
      fireEvent.click(screen.getByTestId('typing-submit'));
      fireEvent.click(await screen.findByTestId('quiz-continue'));
      fireEvent.click(await screen.findByRole('button', { name: 'meaning1' }));
      await waitFor(() => expect(document.querySelector('.quiz__error-line')).toHaveTextContent(DISK_FULL));
      expect(screen.queryByTestId('quiz-continue')).toBeNull();
    });

    it('tells a session whose every final grade was refused, not that the pet choked', async () => {
      script(1, (args) => (args.elapsedMs === null ? full() : reply(101)));
      render(<QuizTab />);
      await pickRight();
      expect(await screen.findByRole('alert')).toHaveTextContent(DISK_FULL);
    });
  });

  it('two wrong picks reveal the answer and drill the card without changing its grade', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      script(1);
      render(<QuizTab />);
      await screen.findByRole('button', { name: 'd1' });
      fireEvent.click(screen.getByRole('button', { name: 'd1' }));
      await act(() => vi.advanceTimersByTimeAsync(1500));
      fireEvent.click(screen.getByRole('button', { name: 'd2' }));
      await act(() => vi.advanceTimersByTimeAsync(1500));
      expect(await screen.findByText(/Oops! Here's the answer 🐔/)).toBeInTheDocument();
      fireEvent.click(screen.getByTestId('quiz-continue'));
      await pickRight();
      await screen.findByText('Reviewed 1 card(s)');
      expect(shell().calls.filter((c) => c.command === 'get_distractors')).toHaveLength(2);
      // The first grade is the one the back end keeps; later ones for the item are duplicates.
      const grades = shell().calls.filter((c) => c.command === 'submit_feeding_review');
      expect(grades[0].args).toEqual({ sessionItemId: 101, rating: 2, elapsedMs: null });
    } finally {
      vi.useRealTimers();
    }
  });

  it.each([
    ['the quiz tab', () => render(<QuizTab />)],
    [
      "the pet's quiz",
      () => {
        void useVocabStore.getState().resolveFeeding('hungry_pet').catch(() => undefined);
        return render(<QuizModal />);
      },
    ],
  ])('%s whose session could not be written says the disk is full, never that no cards are due', async (_, open) => {
    shell().on('resolve_feeding_session', () => {
      throw { code: 'DiskFull', message: 'Database error: database or disk is full' };
    });
    shell().on('log_frontend', () => null);
    shell().on('set_overlay_key_window', () => null);
    open();
    const alert = await screen.findByRole('alert');
    expect(alert).toHaveTextContent('The disk is full, so this was not saved.');
    expect(screen.queryByText('No cards due right now!')).toBeNull();
    expect(screen.getByRole('button', { name: 'Try again' })).toBeInTheDocument();
  });

  it('runs a session that was resolved before it opened', async () => {
    script(1);
    await useVocabStore.getState().resolveFeeding('hungry_pet');
    render(<QuizModal />);
    await pickRight();
    expect(await screen.findByText('Reviewed 1 card(s)')).toBeInTheDocument();
  });

  it('says in the interface language that there are no words, and offers to pick or add some', async () => {
    useSettingsStore.getState().setLanguage('vi');
    shell().on('resolve_feeding_session', () => ({ type: 'empty_vocab', message: 'No vocabulary to review' }));
    render(<QuizTab />);
    expect(await screen.findByText(/Em chưa có từ nào để ăn/)).toBeInTheDocument();
    expect(screen.queryByText('No vocabulary to review')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Chọn từ mới ngay' }));
    expect(useVocabStore.getState().isNewWordSelectionOpen).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: /Thêm từ/ }));
    expect(shell().emitted).toContainEqual({ event: 'settings://open-vocab', payload: { action: 'add_word' } });
  });

  it('asks a question again when its word changes, and keeps its session while the word stays', async () => {
    script(1);
    render(<QuizTab />);
    await screen.findByRole('button', { name: 'meaning1' });
    await waitFor(() => expect(shell().listenerCount('pet://vocab-updated')).toBe(1));

    // Another word changed: the back end resumes the same session, and the question stays.
    act(() => shell().fire('pet://vocab-updated', {}));
    await waitFor(() => expect(shell().calls.filter((c) => c.command === 'resolve_feeding_session')).toHaveLength(2));
    expect(screen.getByRole('button', { name: 'meaning1' })).toBeInTheDocument();

    // This word's meaning changed: the back end gave the session up for a new one.
    shell().on('resolve_feeding_session', () => ({ type: 'due_review', session_id: 's2', cards: [sessionCard(1, { session_item_id: 201, meaning: 'fresh' })] }));
    act(() => shell().fire('pet://vocab-updated', {}));
    fireEvent.click(await screen.findByRole('button', { name: 'fresh' }));
    await screen.findByTestId('quiz-continue');
    expect(screen.queryByRole('button', { name: 'meaning1' })).toBeNull();
    const grades = shell().calls.filter((c) => c.command === 'submit_feeding_review').map((c) => c.args.sessionItemId);
    expect(grades).toEqual([201]);
  });

  it('leaves the focus on a control after each pick: the next open option, then the way on', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      script(1);
      render(<QuizTab />);
      const right = await screen.findByRole('button', { name: 'meaning1' });
      await waitFor(() => expect(right).toBeEnabled());
      const options = screen.getAllByRole('button').filter((button) => button.classList.contains('mcq-card__option'));
      const wrong = options.find((option) => option !== right)!;
      wrong.focus();
      fireEvent.click(wrong);
      await waitFor(() => expect(document.activeElement).toHaveClass('mcq-card__option'));
      expect(document.activeElement).toBeEnabled();
      expect(document.activeElement).not.toBe(wrong);
      await act(async () => vi.advanceTimersByTime(1600));
      await waitFor(() => expect(screen.getByRole('button', { name: 'meaning1' })).toBeEnabled());
      const again = screen.getByRole('button', { name: 'meaning1' });
      again.focus();
      fireEvent.click(again);
      await waitFor(() => expect(document.activeElement).toBe(screen.getByTestId('quiz-continue')));
    } finally {
      vi.useRealTimers();
    }
  });

  /** The pet's quiz under the overlay's event bridge, as the overlay runs it, on a resolved session. */
  async function renderPetQuiz() {
    function Overlay() {
      useShellEvents({ clearFeedingSession: () => useVocabStore.getState().clearSession() });
      return <QuizModal />;
    }
    await useVocabStore.getState().resolveFeeding('hungry_pet');
    usePetStore.getState().openQuiz();
    render(<Overlay />);
  }

  it("keeps the pet's practice quiz through another word's change, and asks a changed word anew without closing", async () => {
    script(1);
    shell().on('resolve_feeding_session', () => ({ type: 'practice', session_id: 's1', reason: 'no_due_cards', cards: [sessionCard(1)] }));
    await renderPetQuiz();
    await screen.findByRole('button', { name: 'meaning1' });
    await waitFor(() => expect(shell().listenerCount('pet://vocab-updated')).toBe(2));

    // A word was added: the back end resumes the same session.
    act(() => shell().fire('pet://vocab-updated', {}));
    await waitFor(() => expect(shell().calls.filter((c) => c.command === 'resolve_feeding_session')).toHaveLength(2));
    expect(screen.getByText('Practice Mode')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'meaning1' })).toBeInTheDocument();

    // The word asked was edited: a new session asks it as it is now, and the quiz stays open.
    shell().on('resolve_feeding_session', () => ({
      type: 'practice',
      session_id: 's2',
      reason: 'no_due_cards',
      cards: [sessionCard(1, { session_item_id: 201, meaning: 'fresh' })],
    }));
    act(() => shell().fire('pet://vocab-updated', {}));
    fireEvent.click(await screen.findByRole('button', { name: 'fresh' }));
    await screen.findByTestId('quiz-continue');
    expect(usePetStore.getState().isQuizOpen).toBe(true);
    expect(screen.getByText('Practice Mode')).toBeInTheDocument();
    expect(screen.getByRole('status')).toHaveTextContent('A word of this quiz was just changed');
    expect(shell().calls.filter((c) => c.command === 'submit_feeding_review').map((c) => c.args.sessionItemId)).toEqual([201]);
  });

  it.each([['tab'], ['pet']])('%s: the summary after a run given up for a new one counts every review stored', async (where) => {
    const stored = new Set<unknown>();
    script(2, (args) => {
      const duplicate = stored.has(args.sessionItemId);
      stored.add(args.sessionItemId);
      return reply(args.sessionItemId as number, { duplicate });
    });
    if (where === 'pet') await renderPetQuiz();
    else render(<QuizTab />);
    await pickRight();
    await waitFor(() => expect(shell().listenerCount('pet://vocab-updated')).toBeGreaterThan(0));

    // A word of the quiz changed after one answer was kept: a new run asks the words as they are.
    shell().on('resolve_feeding_session', () => ({
      type: 'due_review',
      session_id: 's2',
      cards: [sessionCard(1, { session_item_id: 201 }), sessionCard(2, { session_item_id: 202 })],
    }));
    act(() => shell().fire('pet://vocab-updated', {}));
    await screen.findByText(/A word of this quiz was just changed/);
    await pickRight();
    await pickRight();
    expect(await screen.findByText(`Reviewed ${stored.size} card(s)`)).toBeInTheDocument();
    expect(stored.size).toBe(3);
  });

  it.each([
    ['settings tab, word changed', 'tab', 'SessionItemStale', 'That answer was not graded', 'fresh'],
    ["pet's quiz, word changed", 'pet', 'SessionItemStale', 'That answer was not graded', 'fresh'],
    ["pet's quiz, word deleted", 'pet', 'SessionItemUnavailable', 'That answer was not graded', 'fresh'],
    ["pet's quiz, grade not saved", 'pet', 'DatabaseError', 'could not be saved', 'meaning1'],
  ])('%s: a refused answer is never shown right, it is told and asked again', async (_, where, code, told, askedAgain) => {
    let refusals = 1;
    script(1, (args) => {
      if (args.sessionItemId === 101 && refusals-- > 0) throw { code, message: 'refused' };
      return reply(args.sessionItemId as number);
    });
    let resolves = 0;
    shell().on('resolve_feeding_session', () => {
      resolves += 1;
      const card = resolves === 1 ? sessionCard(1) : sessionCard(1, { session_item_id: 201, meaning: 'fresh' });
      return { type: 'due_review', session_id: `s${resolves}`, cards: [card] };
    });
    if (where === 'pet') await renderPetQuiz();
    else render(<QuizTab />);

    fireEvent.click(await screen.findByRole('button', { name: 'meaning1' }));
    expect(await screen.findByText(new RegExp(told))).toBeInTheDocument();
    const again = await screen.findByRole('button', { name: askedAgain });
    await waitFor(() => expect(again).toBeEnabled());
    expect(screen.queryByTestId('quiz-continue')).toBeNull();
    expect(screen.queryByText(/Nailed it/)).toBeNull();

    fireEvent.click(again);
    expect(await screen.findByText(/Nailed it/)).toBeInTheDocument();
  });

  it('closes a badge celebration over an answer by Enter without moving on, the focus back on the way on', async () => {
    useCelebrationStore.setState({ queue: [] });
    script(1);
    shell().on('check_and_unlock_achievements', () => ['streak_3']);
    render(
      <>
        <QuizTab />
        <CelebrationHost />
      </>,
    );
    fireEvent.click(await screen.findByRole('button', { name: 'meaning1' }));
    const close = await screen.findByRole('button', { name: 'Yay, continue!' });
    await waitFor(() => expect(document.activeElement).toBe(close));
    // Enter on a button: its keydown goes round the page, then the button is clicked.
    fireEvent.keyDown(close, { key: 'Enter' });
    fireEvent.click(close);
    await waitFor(() => expect(screen.queryByRole('button', { name: 'Yay, continue!' })).toBeNull());
    await waitFor(() => expect(document.activeElement).toBe(screen.getByTestId('quiz-continue')));
  });
});
