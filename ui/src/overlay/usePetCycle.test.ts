import { renderHook } from '@testing-library/react';
import { onDueCardReady, onVocabUpdated } from '../events/shellEventRules';
import { useVocabStore } from '../feeding/vocabStore';
import type { VocabCard } from '../ipc/records';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore, type PetMode } from '../stores/settingsStore';
import { withFakeShell } from '../testing/fakeShell';
import { resetStores, vocabCard } from '../testing/fixtures';
import { clickPet } from './petActions';
import { usePetCycle } from './usePetCycle';

const shell = withFakeShell('overlay');
const pet = () => usePetStore.getState();

/** A pet out on the desktop offering new words, as after a start with no words at all. */
function offeringPet(mode: PetMode, dueCard: VocabCard | null) {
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
