import { renderHook } from '@testing-library/react';
import { onDueCardReady, onVocabUpdated } from '../events/shellEventRules';
import { useShellEvents } from '../events/useShellEvents';
import { useVocabStore } from '../feeding/vocabStore';
import type { VocabCard } from '../ipc/records';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore, type PetMode } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import { resetStores, vocabCard } from '../testing/fixtures';
import { clickPet } from './petActions';
import { startOverlay } from './startup';
import { usePetCycle } from './usePetCycle';

const shell = withFakeShell('overlay');
const pet = () => usePetStore.getState();

/** A pet out on the desktop offering new words, as after a start with no words at all. */
function offeringPet(mode: PetMode, dueCard: VocabCard | null) {
  pet().markInitialPlacementReady();
  useSettingsStore.getState().setPetMode(mode);
  pet().setPetPhase('wandering');
  pet().setIsPromptingNewWords(true);
  shell().on('get_random_due_card', () => dueCard);
  shell().on('get_new_word_prompt_info', () => [0, 5]);
  renderHook(() => usePetCycle());
}

/** What a click on the pet opens. */
function click(): 'popup' | 'new-words' | 'other' {
  clickPet({ isDescending: false, feed: () => undefined, toggleWakeCard: () => undefined });
  if (pet().isWordPopupOpen) return 'popup';
  return useVocabStore.getState().isNewWordSelectionOpen ? 'new-words' : 'other';
}

beforeEach(() => resetStores());

describe('the new-word offer once the pet has a word', () => {
  const pickUps: [string, PetMode, () => Promise<void>][] = [
    ['a word added in mode 1', 'mode1', () => onVocabUpdated(() => undefined)],
    ['a word added while a mode 2 pet wanders', 'mode2', () => onVocabUpdated(() => undefined)],
    ['a due card announced in mode 1', 'mode1', () => onDueCardReady({ has_due: true, no_card_reason: null, next_due_at: null })],
  ];

  it.each(pickUps)('%s: the pet carries it and a click opens its pop-up', async (_, mode, pickUp) => {
    offeringPet(mode, vocabCard(7));
    await pickUp();
    expect(pet().activeWord?.id).toBe(7);
    expect(pet().isPromptingNewWords).toBe(false);
    expect(click()).toBe('popup');
  });

  it('stays while the pet finds nothing to carry, and a click opens the new-word picker', async () => {
    offeringPet('mode1', null);
    await onVocabUpdated(() => undefined);
    expect(pet().isPromptingNewWords).toBe(true);
    expect(click()).toBe('new-words');
  });
});

describe('the overlay start-up', () => {
  // The cycle is mounted before the start-up has read the pet row: the store still says "not
  // paused" then, and a card may be due or the pet hungry.
  it.each([
    ['a paused pet with a card due stays asleep', true, 80, vocabCard(3), 'sleeping'],
    ['a paused hungry pet stays asleep', true, 30, null, 'sleeping'],
    ['a running pet with a card due comes out', false, 80, vocabCard(3), 'wandering'],
    ['a running hungry pet comes out', false, 30, null, 'wandering'],
  ])('%s', async (_, paused, hunger, due, phase) => {
    useSettingsStore.getState().setPetMode('mode2');
    useSettingsStore.getState().setHasOnboarded(true);
    let readRow: () => void = () => undefined;
    const row = new Promise<void>((resolve) => (readRow = resolve));
    shell().on('get_screen_size', () => ({ width: 1920, height: 1080, menu_bar_height: 0, primary_offset_x: 0, primary_offset_y: 0, primary_width: 1920, primary_height: 1080 }));
    shell().on('get_pet_state', async () => {
      await row;
      return { hunger_level: hunger, exp: 0, level: 1, position_x: 700, position_y: 500, is_paused: paused };
    });
    shell().on('get_random_due_card', () => due);
    shell().on('get_new_word_prompt_info', () => [5, 5]);
    shell().on('get_autostart', () => false);
    shell().on('get_due_cards', () => []);
    renderHook(() => {
      useShellEvents({ clearFeedingSession: () => undefined });
      usePetCycle();
    });
    const started = startOverlay();
    shell().fire('pet://due-card-ready', { has_due: due !== null, no_card_reason: null, next_due_at: null });
    shell().fire('pet://hunger-update', { hunger_level: hunger });
    await new Promise((resolve) => setTimeout(resolve, 20));
    readRow();
    await started;
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(pet()).toMatchObject({ petPhase: phase, petX: 700, petY: 500 });
    expect(useSettingsStore.getState().isPaused).toBe(paused);
  });
});
