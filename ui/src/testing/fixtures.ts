// Small records and store resets shared by the overlay's tests.
import { useVocabStore } from '../feeding/vocabStore';
import type { FeedingCardPreview, VocabCard } from '../ipc/records';
import type { PetGeometry } from '../pet/geometry';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { useWriteFailureStore } from '../stores/writeFailureStore';

/** A 1920x1080 primary screen with a 28 px menu bar and a 120 px pet. */
export const FULL_HD_GEOMETRY: PetGeometry = {
  screenWidth: 1920,
  screenHeight: 1080,
  menuBarHeight: 28,
  primaryOffsetX: 0,
  primaryOffsetY: 0,
  primaryWidth: 1920,
  primaryHeight: 1080,
  petSize: 120,
};

export function sessionCard(id: number, extra: Partial<FeedingCardPreview> = {}): FeedingCardPreview {
  return {
    session_item_id: 100 + id,
    card_id: id,
    word: `word${id}`,
    meaning: `meaning${id}`,
    example: null,
    example_vi: null,
    due_date: '2026-01-01T00:00:00Z',
    reps: 0,
    lapses: 0,
    phon_br: null,
    phon_n_am: null,
    pos: null,
    uk_audio: null,
    us_audio: null,
    image: null,
    pinyin: null,
    tone_marks: null,
    ...extra,
  };
}

export function vocabCard(id: number, extra: Partial<VocabCard> = {}): VocabCard {
  const { session_item_id: _item, card_id: _card, ...rest } = sessionCard(id);
  return { ...rest, id, deck_id: 1, mastered_at: null, ...extra };
}

const initialPet = usePetStore.getState();
const initialSettings = useSettingsStore.getState();
const initialVocab = useVocabStore.getState();

/** Puts the three overlay stores back as a fresh page has them. */
export function resetStores(): void {
  usePetStore.setState(initialPet, true);
  useSettingsStore.setState(initialSettings, true);
  useVocabStore.setState(initialVocab, true);
  useWriteFailureStore.getState().dismiss();
}
