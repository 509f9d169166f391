import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MotionGlobalConfig } from 'motion/react';
import { useCelebrationStore } from '../stores/celebrationStore';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import { resetStores, vocabCard } from '../testing/fixtures';
import { WordPopup } from './WordPopup';

vi.mock('../widgets/clipLoader', () => ({ loadClip: () => new Promise(() => undefined) }));
MotionGlobalConfig.skipAnimations = true;

const shell = withFakeShell('overlay');
const reviewReply = {
  next_due: '2026-01-02T00:00:00Z',
  scheduled_days: 1,
  new_stability: 1,
  new_difficulty: 5,
  pet_hunger_gained: 5,
  reward_xp: 10,
  pet_state: { hunger_level: 80, exp: 10, level: 1, position_x: 0, position_y: 0, is_paused: false },
  reward_applied: true,
  reward_capped: false,
};

function script(submit: () => unknown = () => reviewReply) {
  shell().on('set_overlay_key_window', () => null);
  shell().on('submit_review', submit);
  shell().on('get_distractors', () => [{ card_id: 9, meaning: 'other' }]);
  shell().on('check_and_unlock_achievements', () => []);
  shell().on('get_random_due_card', () => null);
}

const reviews = () => shell().calls.filter((c) => c.command === 'submit_review').map((c) => c.args.rating);

function typeAnswer(text: string) {
  const input = screen.getByRole('textbox');
  fireEvent.change(input, { target: { value: text } });
  fireEvent.keyDown(input, { key: 'Enter' });
}

beforeEach(() => {
  resetStores();
  useSettingsStore.getState().setLanguage('en');
  useSettingsStore.getState().setTypingEnabled(true);
  usePetStore.getState().setActiveWord(vocabCard(1));
  usePetStore.getState().openWordPopup();
});

describe('WordPopup', () => {
  it('in mode 2 grades a typed answer once, then rechecks it by choice without a second grade', async () => {
    script();
    render(<WordPopup card={vocabCard(1)} />);
    typeAnswer('word1');
    fireEvent.click(await screen.findByTestId('quiz-continue'));
    fireEvent.click(await screen.findByRole('button', { name: 'meaning1' }));
    await waitFor(() => expect(usePetStore.getState().isWordPopupOpen).toBe(false));
    expect(reviews()).toEqual([3]);
    expect(usePetStore.getState().petPhase).toBe('exiting');
  });

  it('queues the badges a graded answer unlocked', async () => {
    useCelebrationStore.setState({ queue: [] });
    script();
    shell().on('check_and_unlock_achievements', () => ['streak_3', 'words_10']);
    render(<WordPopup card={vocabCard(1)} />);
    typeAnswer('word1');
    await screen.findByTestId('quiz-continue');
    await waitFor(() =>
      expect(useCelebrationStore.getState().queue.map((c) => (c.kind === 'achievement' ? c.badgeKey : c.kind))).toEqual(['streak_3', 'words_10']),
    );
  });

  it('a failed grade leaves the card open for another answer and no recheck', async () => {
    let fail = true;
    script(() => {
      if (fail) throw { code: 'DatabaseError', message: 'locked' };
      return reviewReply;
    });
    render(<WordPopup card={vocabCard(1)} />);
    typeAnswer('word1');
    await waitFor(() => expect(screen.getByPlaceholderText('English word...')).toBeEnabled());
    expect(reviews()).toHaveLength(1);
    expect(screen.queryByTestId('quiz-continue')).toBeNull();
    fail = false;
    typeAnswer('word1');
    fireEvent.click(await screen.findByTestId('quiz-continue'));
    expect(await screen.findByRole('button', { name: 'meaning1' })).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'meaning1' }));
    await waitFor(() => expect(usePetStore.getState().isWordPopupOpen).toBe(false));
    expect(reviews()).toEqual([3, 3]);
  });

  it.each([
    ['en', 'The disk is full, so this was not saved.'],
    ['vi', 'Ổ đĩa đã đầy nên chưa lưu được.'],
  ] as const)('tells a known mark and a grade the full disk refused, in %s, and keeps the card open', async (language, told) => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    useSettingsStore.getState().setLanguage(language);
    script(() => {
      throw { code: 'DiskFull', message: 'database or disk is full' };
    });
    shell().on('mark_card_mastered', () => {
      throw { code: 'DiskFull', message: 'database or disk is full' };
    });
    render(<WordPopup card={vocabCard(1)} />);
    fireEvent.click(screen.getByRole('button', { name: /Already know this word|Đã biết từ này rồi/ }));
    expect(await screen.findByRole('alert')).toHaveTextContent(told);
    expect(usePetStore.getState().isWordPopupOpen).toBe(true);
    expect(usePetStore.getState().activeWord?.id).toBe(1);
    fireEvent.click(screen.getByRole('button', { name: /Already know this word|Đã biết từ này rồi/ }));
    await waitFor(() => expect(shell().calls.filter((c) => c.command === 'mark_card_mastered')).toHaveLength(2));
    typeAnswer('word1');
    await waitFor(() => expect(reviews()).toHaveLength(1));
    // The line is cleared as the grade is sent and told again once it is refused.
    expect(await screen.findByRole('alert')).toHaveTextContent(told);
    expect(screen.queryByTestId('quiz-continue')).toBeNull();
    expect(usePetStore.getState().isWordPopupOpen).toBe(true);
  });

  it('two wrong answers grade Again and the drill that follows sends nothing', async () => {
    useSettingsStore.getState().setPetMode('mode1');
    script();
    render(<WordPopup card={vocabCard(1)} />);
    typeAnswer('nope');
    await waitFor(() => expect(screen.getByPlaceholderText('English word...')).toHaveValue(''), { timeout: 2000 });
    typeAnswer('still no');
    fireEvent.click(await screen.findByTestId('quiz-continue'));
    typeAnswer('word1');
    fireEvent.click(await screen.findByTestId('quiz-continue'));
    await waitFor(() => expect(usePetStore.getState().isWordPopupOpen).toBe(false));
    expect(reviews()).toEqual([1]);
  });
});

describe('WordPopup pronunciation', () => {
  const spoken = () => shell().calls.filter((c) => c.command === 'get_pronunciation_audio').map((c) => c.args.word);
  beforeEach(() => shell().on('get_pronunciation_audio', () => null));

  it('choice mode says the word once on opening and again on the speaker button', async () => {
    useSettingsStore.getState().setTypingEnabled(false);
    script();
    render(<WordPopup card={vocabCard(1)} />);
    await screen.findByRole('button', { name: 'meaning1' });
    expect(spoken()).toEqual(['word1']);
    fireEvent.click(screen.getByRole('button', { name: 'Play the pronunciation' }));
    await waitFor(() => expect(spoken()).toEqual(['word1', 'word1']));
  });

  it('typing mode keeps quiet until the answer is shown', async () => {
    script();
    render(<WordPopup card={vocabCard(1)} />);
    expect(screen.queryByRole('button', { name: 'Play the pronunciation' })).toBeNull();
    typeAnswer('word1');
    await screen.findByTestId('quiz-continue');
    await waitFor(() => expect(spoken()).toEqual(['word1']));
  });

  it('with audio off shows no speaker button and says nothing', async () => {
    useSettingsStore.getState().setTypingEnabled(false);
    useSettingsStore.getState().setAudioEnabled(false);
    script();
    render(<WordPopup card={vocabCard(1)} />);
    await screen.findByRole('button', { name: 'meaning1' });
    expect(screen.queryByRole('button', { name: 'Play the pronunciation' })).toBeNull();
    expect(spoken()).toEqual([]);
  });

});

describe('WordPopup keys', () => {
  it.each([
    ['typing', 'mode2', true, 'exiting'],
    ['choice', 'mode3', false, 'exiting'],
    ['typing', 'mode1', true, 'wandering'],
  ] as const)('Escape in %s mode closes it as the close button does (%s)', async (_, mode, typing, phase) => {
    useSettingsStore.getState().setTypingEnabled(typing);
    useSettingsStore.getState().setPetMode(mode);
    usePetStore.getState().setPetPhase('wandering');
    script();
    render(<WordPopup card={vocabCard(1)} />);
    const field = typing ? screen.getByPlaceholderText('English word...') : await screen.findByRole('button', { name: 'meaning1' });
    // The typed answer's field, or the first choice: the keyboard has a control either way.
    if (typing) expect(document.activeElement).toBe(field);
    // The choices take the focus once drawn, which may be a tick after they show.
    else await waitFor(() => expect(document.activeElement).toHaveClass('mcq-card__option'));
    fireEvent.keyDown(field, { key: 'Escape' });
    expect(usePetStore.getState()).toMatchObject({ isWordPopupOpen: false, petPhase: phase });
  });
});
