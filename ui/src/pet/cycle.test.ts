import { usePetStore } from '../stores/petStore';
import { useSettingsStore, type PetMode } from '../stores/settingsStore';
import { STORAGE_KEYS } from '../storage/localStorage';
import { withFakeShell } from '../testing/fakeShell';
import { resetStores, sessionCard, vocabCard } from '../testing/fixtures';
import { seededRandom } from '../testing/seededRandom';
import { PetCycle, type TriggerSlots } from './cycle';

const shell = withFakeShell('overlay');
const pet = () => usePetStore.getState();
const settings = () => useSettingsStore.getState();
const NOW = Date.UTC(2026, 4, 10, 12, 0);

let clock = NOW;
let triggers: TriggerSlots;
let calls: string[];

/** A cycle of an overlay that has started: the pet row, with its pause, has been read. */
function makeCycle(mode: PetMode, phase: 'sleeping' | 'offscreen' | 'wandering' | 'exiting') {
  pet().markInitialPlacementReady();
  settings().setPetMode(mode);
  pet().setPetPhase(phase);
  return new PetCycle({ now: () => clock, random: seededRandom(9), triggers });
}

beforeEach(() => {
  resetStores();
  clock = NOW;
  calls = [];
  triggers = {
    descend: () => calls.push('descend'),
    edgeExit: () => calls.push('edgeExit'),
    edgeEntrance: (spawn) => calls.push(`entrance@${spawn.startX}`),
  };
  shell().on('get_new_word_prompt_info', () => [5, 5]);
});

describe('automatic wake', () => {
  it('a mode 2 pet sent back to sleep with cards still due comes out again at once, with a card', async () => {
    shell().on('get_random_due_card', () => vocabCard(3));
    const cycle = makeCycle('mode2', 'exiting');
    await cycle.arrive('corner');
    expect(pet().petPhase).toBe('sleeping');
    expect(settings().mode2LastAppearanceAt).toBe(NOW);
    cycle.onRestChanged();
    await vi.waitFor(() => expect(pet().petPhase).toBe('wandering'));
    expect(pet().activeWord?.id).toBe(3);
    expect(calls).toEqual(['descend']);
  });

  it.each([
    ['a stamp in the future blocks the attempt', NOW + 1, false, 0],
    ['a stamp set now does not', NOW, false, 1],
    ['a due event clears a stamp at least 60 s old', NOW - 60000, true, 1],
  ])('%s', async (_, stamp, viaEvent, attempts) => {
    shell().on('get_random_due_card', () => null);
    settings().setMode2LastAppearanceAt(stamp);
    const cycle = makeCycle('mode2', 'sleeping');
    if (viaEvent) await cycle.onDueCardReady({ has_due: true, no_card_reason: null, next_due_at: null });
    else await cycle.attemptWake();
    expect(shell().calls.filter((c) => c.command === 'get_random_due_card')).toHaveLength(attempts);
  });

  it('a due event keeps a younger stamp, and the attempt still runs', async () => {
    shell().on('get_random_due_card', () => null);
    settings().setMode2LastAppearanceAt(NOW - 59000);
    await makeCycle('mode2', 'sleeping').onDueCardReady({ has_due: true, no_card_reason: null, next_due_at: null });
    expect(shell().calls[0].command).toBe('get_random_due_card');
    expect(settings().mode2LastAppearanceAt).toBe(NOW);
  });

  it.each([
    ['offers new words while under the cap', [2, 5], null, true],
    ['rests when the cap is reached', [5, 5], null, false],
    ['rests when new words are snoozed today', [0, 5], '2026-05-10', false],
  ] as const)('without a card %s', async (_, info, snoozed, prompting) => {
    shell().on('get_random_due_card', () => null);
    shell().on('get_new_word_prompt_info', () => info);
    if (snoozed) localStorage.setItem(STORAGE_KEYS.newWordSnoozedUntil, snoozed);
    await makeCycle('mode2', 'sleeping').attemptWake();
    expect(pet().isPromptingNewWords).toBe(prompting);
    expect(pet().petPhase).toBe(prompting ? 'wandering' : 'sleeping');
    expect(settings().mode2LastAppearanceAt).toBe(NOW);
  });

  it('a pause that comes while the card is fetched keeps the pet at rest', async () => {
    shell().on('get_random_due_card', () => {
      settings().applyPauseState({ isPaused: true });
      return vocabCard(1);
    });
    await makeCycle('mode2', 'sleeping').attemptWake();
    expect(pet().petPhase).toBe('sleeping');
    expect(pet().activeWord).toBeNull();
  });

  it('in mode 3 waits at most 20 x 16 ms for the entrance trigger, then enters from an edge', async () => {
    vi.useFakeTimers();
    try {
      shell().on('get_random_due_card', () => vocabCard(1));
      triggers.edgeEntrance = null;
      const cycle = makeCycle('mode3', 'offscreen');
      cycle.onRestChanged();
      await vi.advanceTimersByTimeAsync(16 * 19);
      expect(shell().calls).toHaveLength(0);
      await vi.advanceTimersByTimeAsync(16);
      expect(shell().calls.map((c) => c.command)).toEqual(['get_random_due_card']);
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('arrival', () => {
  it('an edge arrival with new words to offer re-enters from an edge', async () => {
    shell().on('get_new_word_prompt_info', () => [0, 5]);
    const cycle = makeCycle('mode3', 'exiting');
    pet().setActiveWord(vocabCard(1));
    await cycle.arrive('edge');
    expect(pet()).toMatchObject({ petPhase: 'wandering', isPromptingNewWords: true, activeWord: null });
    expect(settings().mode2LastAppearanceAt).toBeNull();
    expect(calls).toHaveLength(1);
  });

  it('a mode 1 pet at its corner keeps wandering', async () => {
    const cycle = makeCycle('mode1', 'exiting');
    await cycle.arrive('corner');
    expect(pet().petPhase).toBe('wandering');
  });

  it.each(['mode1', 'mode2'] as const)('in %s a walk that no longer leads home keeps the word when it arrives', async (mode) => {
    const cycle = makeCycle(mode, 'wandering');
    pet().setActiveWord(vocabCard(2));
    await cycle.arrive('corner');
    expect(pet()).toMatchObject({ petPhase: 'wandering', activeWord: vocabCard(2) });
  });

  it('ignores a second arrival while the first is handled', async () => {
    const cycle = makeCycle('mode2', 'exiting');
    await Promise.all([cycle.arrive('corner'), cycle.arrive('corner')]);
    expect(shell().calls.filter((c) => c.command === 'get_new_word_prompt_info')).toHaveLength(1);
  });
});

describe('hunger', () => {
  it('crossing to 40 brings a mode 3 pet in from an edge; 41 to 45 does nothing', () => {
    const cycle = makeCycle('mode3', 'offscreen');
    pet().setHungerLevel(45);
    cycle.onHungerOrPhase(50, 'offscreen');
    expect(pet().petPhase).toBe('offscreen');
    pet().setHungerLevel(40);
    cycle.onHungerOrPhase(45, 'offscreen');
    expect(pet().petPhase).toBe('wandering');
    expect(calls[0]).toMatch(/^entrance@/);
  });

  it.each([
    ['mode2', 'sleeping', []],
    ['mode3', 'exiting', ['edgeExit']],
  ] as const)('a fed %s pet without a word goes %s', (mode, phase, triggered) => {
    const cycle = makeCycle(mode, 'wandering');
    pet().setHungerLevel(60);
    cycle.onHungerOrPhase(30, 'wandering');
    expect(pet().petPhase).toBe(phase);
    expect(calls).toEqual(triggered);
  });
});

describe('feed-now', () => {
  it('with card ids builds a new-word session, wakes the pet and opens the quiz', async () => {
    shell().on('build_new_word_session', () => ({ type: 'due_review', session_id: 's', cards: [sessionCard(1)] }));
    await makeCycle('mode2', 'sleeping').feedNow([1]);
    expect(pet()).toMatchObject({ petPhase: 'wandering', isQuizOpen: true, quizOpenedByEnroll: true });
    expect(calls).toEqual(['descend']);
  });

  it('with nothing due shows when the pet will be hungry again', async () => {
    shell().on('resolve_feeding_session', () => ({ type: 'no_cards_due', next_due_at: null, cap_exhausted: true }));
    settings().setLanguage('en');
    await makeCycle('mode2', 'sleeping').feedNow(undefined);
    expect(pet()).toMatchObject({ noCardsMessage: "I'm full — see you later!", isEmptyFoodPromptOpen: true, isQuizOpen: false });
  });

  it('sends the pet back when the quiz it opened closes without a word', async () => {
    const cycle = makeCycle('mode3', 'wandering');
    pet().setQuizOpenedByEnroll(true);
    cycle.onQuizClosed();
    expect(pet()).toMatchObject({ petPhase: 'exiting', quizOpenedByEnroll: false });
    expect(calls).toEqual(['edgeExit']);
  });
});
