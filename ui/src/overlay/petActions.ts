// What a click on the pet does: feed it, open its word, fetch a card, or offer to wake it.
import { capture, captureException } from '../analytics/analytics';
import { useVocabStore } from '../feeding/vocabStore';
import { catalogueFor } from '../i18n/catalogue';
import { errorText } from '../ipc/errorText';
import { getNewWordPromptInfo, getRandomActiveCard, getRandomDueCard, satiatePet } from '../ipc/commands';
import { HUNGER_THRESHOLD } from '../pet/animation';
import { isNewWordSnoozedToday } from '../pet/cycle';
import { formatPetFullMessage } from '../pet/timeTexts';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';

const pet = () => usePetStore.getState();
const settings = () => useSettingsStore.getState();

export interface FeedHooks {
  setFeeding: (on: boolean) => void;
  /** The bubble's text when feeding could not start, or null. */
  setFeedError: (text: string | null) => void;
}

export async function feedPet({ setFeeding, setFeedError }: FeedHooks): Promise<void> {
  setFeeding(true);
  setFeedError(null);
  capture('pet_fed');
  pet().closeWordPopup();
  pet().setActiveWord(null);
  try {
    const reply = await useVocabStore.getState().resolveFeeding('hungry_pet');
    if (reply.type === 'no_cards_due' || reply.type === 'all_mastered' || reply.type === 'empty_vocab') {
      try {
        pet().hydrateFromBackend(await satiatePet(), { position: false });
      } catch (error) {
        console.error('Failed to satiate pet:', error);
      }
    }
    if (reply.type === 'no_cards_due') {
      const { language } = settings();
      pet().setNoCardsMessage(formatPetFullMessage(catalogueFor(language), language, reply.next_due_at, reply.cap_exhausted, Date.now()));
      pet().openEmptyFoodPrompt();
    } else if (reply.type === 'all_mastered' || reply.type === 'empty_vocab') {
      useVocabStore.getState().openNewWordSelection();
    } else {
      pet().openQuiz();
    }
    capture('quiz_opened', { source: 'feed', outcome: reply.type });
  } catch (error) {
    console.error('Failed to resolve feeding session:', error);
    setFeedError(errorText(error, catalogueFor(settings().language), [], 'petFeedError'));
    captureException(error, { where: 'startFeeding' });
  } finally {
    setFeeding(false);
  }
}

/** Brings a card out for a woken mode 2 pet: a due one, else new words, else a practice card. */
export async function wakePet(now: number, descend: () => void): Promise<void> {
  pet().setNoCardsMessage(null);
  const comeOut = () => {
    settings().setMode2LastAppearanceAt(now);
    pet().setPetPhase('wandering');
  };
  const carry = (card: Parameters<ReturnType<typeof usePetStore.getState>['setActiveWord']>[0]) => {
    pet().setActiveWord(card);
    comeOut();
    if (settings().patrolBottom) descend();
  };
  const card = await getRandomDueCard();
  if (card) return carry(card);
  const reason = pet().noCardReason;
  if (reason === 'all_mastered' || reason === 'empty_vocab') {
    pet().setIsPromptingNewWords(true);
    return comeOut();
  }
  if (!isNewWordSnoozedToday(now)) {
    const [count, cap] = await getNewWordPromptInfo();
    if (count < cap) {
      pet().setIsPromptingNewWords(true);
      return comeOut();
    }
  }
  const practice = await getRandomActiveCard();
  if (practice) {
    pet().setIsPracticeMode(true);
    return carry(practice);
  }
  pet().setIsShowingScheduledBoard(true);
  comeOut();
}

export interface ClickContext {
  isDescending: boolean;
  feed: () => void;
  toggleWakeCard: () => void;
}

export function clickPet({ isDescending, feed, toggleWakeCard }: ClickContext): void {
  const p = pet();
  const { petMode } = settings();
  if (p.isQuizOpen) return;
  const hungry = p.hungerLevel <= HUNGER_THRESHOLD;
  capture('pet_clicked', {
    is_hungry: hungry,
    has_active_word: p.activeWord !== null,
    prompting_new_words: p.isPromptingNewWords,
    pet_mode: petMode,
  });
  if (hungry) return feed();
  if (p.isPromptingNewWords) return useVocabStore.getState().openNewWordSelection();
  if (p.activeWord) {
    if (isDescending) return;
    if (p.isWordPopupOpen) return p.closeWordPopup();
    p.openWordPopup();
    capture('word_popup_opened', { source: 'pet_click', card_id: p.activeWord.id });
    return;
  }
  if (petMode === 'mode1') {
    getRandomDueCard()
      .then((card) => card && pet().setActiveWord(card))
      .catch((error: unknown) => console.error('get_random_due_card failed', error));
    return;
  }
  if (petMode === 'mode2' && p.petPhase === 'sleeping') toggleWakeCard();
}
