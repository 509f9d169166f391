import type { VocabCard } from '../ipc/records';
import { usePetStore, type PetPhase } from '../stores/petStore';
import { useSettingsStore, type PetMode } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import { onDueCardReady, onHungerUpdate, onModeChanged, onPauseChanged, onVocabUpdated } from './shellEventRules';

const card = (id: number) => ({ id, word: `w${id}` }) as VocabCard;

function given(mode: PetMode, phase: PetPhase, extra: Partial<ReturnType<typeof usePetStore.getState>> = {}, paused = false) {
  useSettingsStore.setState({ petMode: mode, isPaused: paused, petSize: 120, mode2LastAppearanceAt: 5000 });
  usePetStore.setState({ petPhase: phase, activeWord: null, isQuizOpen: false, animationState: 'idle', initialPlacementReady: true, ...extra });
}

const petState = () => usePetStore.getState();

describe('overlay event rules', () => {
  const shell = withFakeShell('overlay');

  describe('hunger', () => {
    it.each([
      ['40 wakes a sleeping mode2 pet', 'mode2', 'sleeping', false, 40, 'hungry', 'wandering'],
      ['40 never wakes a paused pet', 'mode2', 'sleeping', true, 40, 'hungry', 'sleeping'],
      ['40 brings a mode3 pet back on screen', 'mode3', 'offscreen', false, 40, 'hungry', 'wandering'],
      ['60 sends a wandering mode2 pet back to sleep', 'mode2', 'wandering', false, 60, 'idle', 'sleeping'],
      ['60 sends a wandering mode3 pet away', 'mode3', 'wandering', false, 60, 'idle', 'exiting'],
      ['60 leaves a mode1 pet wandering', 'mode1', 'wandering', false, 60, 'idle', 'wandering'],
      ['50 changes only the number', 'mode2', 'wandering', false, 50, 'carry', 'wandering'],
    ] as const)('%s', (_, mode, phase, paused, hunger, animation, nextPhase) => {
      given(mode, phase, { animationState: 'carry' }, paused);
      onHungerUpdate({ hunger_level: hunger });
      expect(petState()).toMatchObject({ hungerLevel: hunger, animationState: animation, petPhase: nextPhase });
    });

    it('keeps a pet that carries a word or feeds in a quiz awake', () => {
      given('mode2', 'wandering', { activeWord: card(1) });
      onHungerUpdate({ hunger_level: 80 });
      expect(petState().petPhase).toBe('wandering');
    });
  });

  it.each([
    ['moves a pending wake stamp by the pause', false, 300000, 305000],
    ['leaves the stamp while the pause lasts', true, null, 5000],
  ])('a pause change %s', (_, paused, duration, stamp) => {
    given('mode2', 'sleeping');
    onPauseChanged({ is_paused: paused, paused_at_ms: null, pause_duration_ms: duration });
    expect(useSettingsStore.getState()).toMatchObject({ isPaused: paused, mode2LastAppearanceAt: stamp });
  });

  describe('mode change', () => {
    it.each([
      ['off the right edge moves the pet back', 1921, 500, [20, 1080 - 120 - 20]],
      ['exactly one pet size off the left edge stays', -120, 500, [-120, 500]],
    ])('to mode2 with the pet %s', async (_, x, y, [nx, ny]) => {
      given('mode1', 'wandering', { petX: x, petY: y, screenWidth: 1920, screenHeight: 1080, activeWord: card(3) });
      await onModeChanged({ mode: 'mode2' });
      expect(petState()).toMatchObject({ petPhase: 'sleeping', activeWord: null, petX: nx, petY: ny });
      expect(useSettingsStore.getState().petMode).toBe('mode2');
    });

    it('to mode3 sends the pet off screen; to mode1 it wanders with a due card', async () => {
      given('mode2', 'sleeping');
      await onModeChanged({ mode: 'mode3' });
      expect(petState().petPhase).toBe('offscreen');
      shell().on('get_random_due_card', () => card(9));
      await onModeChanged({ mode: 'mode1' });
      expect(petState()).toMatchObject({ petPhase: 'wandering', activeWord: { id: 9 } });
    });
  });

  describe('vocabulary change', () => {
    const clear = vi.fn();
    beforeEach(() => clear.mockClear());

    it('keeps a carried word that is still in an active deck', async () => {
      given('mode1', 'wandering', { activeWord: card(1) });
      shell().on('is_card_active', () => true);
      await onVocabUpdated(clear);
      expect(clear).toHaveBeenCalled();
      expect(petState().activeWord).toEqual(card(1));
      expect(shell().calls.map((call) => call.command)).toEqual(['is_card_active']);
    });

    it("leaves an open quiz's session to the quiz, which checks it against the words itself", async () => {
      given('mode1', 'wandering', { isQuizOpen: true });
      shell().on('get_random_due_card', () => null);
      await onVocabUpdated(clear);
      expect(clear).not.toHaveBeenCalled();
    });

    it.each([
      ['by a new due card', card(2), card(2)],
      ['by none', null, null],
    ])('replaces a word whose deck was switched off %s', async (_, next, expected) => {
      given('mode2', 'wandering', { activeWord: card(1) });
      shell().on('is_card_active', () => false);
      shell().on('get_random_due_card', () => next);
      await onVocabUpdated(clear);
      expect(petState().activeWord).toEqual(expected);
    });

    it('wakes a sleeping mode2 pet with a card and clears its wake stamp', async () => {
      given('mode2', 'sleeping');
      shell().on('get_random_due_card', () => card(4));
      await onVocabUpdated(clear);
      expect(petState()).toMatchObject({ petPhase: 'wandering', activeWord: { id: 4 } });
      expect(useSettingsStore.getState().mode2LastAppearanceAt).toBeNull();
    });

    it('does nothing more for an exiting pet', async () => {
      given('mode3', 'exiting');
      await onVocabUpdated(clear);
      expect(shell().calls).toEqual([]);
    });
  });

  it('due cards make a wandering mode1 pet without a word carry one', async () => {
    given('mode1', 'wandering');
    shell().on('get_random_due_card', () => card(7));
    await onDueCardReady({ has_due: true, no_card_reason: null, next_due_at: null });
    expect(petState()).toMatchObject({ hasDueCards: true, activeWord: { id: 7 } });
  });

  it('a failed card request after a due-card event changes nothing', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    given('mode1', 'wandering');
    await onDueCardReady({ has_due: true, no_card_reason: 'scheduled', next_due_at: '2026-12-15T08:00:00Z' });
    expect(petState()).toMatchObject({ activeWord: null, noCardReason: 'scheduled', nextDueAt: '2026-12-15T08:00:00Z' });
    expect(error).toHaveBeenCalled();
  });
});
