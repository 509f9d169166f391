// The cards of the current feeding session and whether the new-word selection is open; each
// window keeps its own copy, nothing is persisted. The only caller of the session commands.
import { create } from 'zustand';
import { buildNewWordSession, getDueCards, resolveFeedingSession } from '../ipc/commands';
import { parseIpcError } from '../ipc/ipcError';
import type { FeedingCardPreview, FeedingSessionResponse, VocabCard } from '../ipc/records';

export type FeedingSessionType = 'due_review' | 'practice';

interface VocabFields {
  dueCards: FeedingCardPreview[];
  feedingSessionId: string | null;
  feedingSessionType: FeedingSessionType | null;
  emptyFoodMessage: string | null;
  currentCardIndex: number;
  isLoading: boolean;
  lastError: string | null;
  isNewWordSelectionOpen: boolean;
}

export interface VocabStoreState extends VocabFields {
  /** The due cards, for display; they carry no session, so the quiz never grades them. */
  loadDueCards(): Promise<void>;
  resolveFeeding(trigger: string): Promise<FeedingSessionResponse>;
  startNewWordSession(cardIds: number[]): Promise<FeedingSessionResponse>;
  clearSession(): void;
  openNewWordSelection(): void;
  closeNewWordSelection(): void;
}

const EMPTY_SESSION = {
  dueCards: [] as FeedingCardPreview[],
  feedingSessionId: null,
  feedingSessionType: null,
  emptyFoodMessage: null,
  currentCardIndex: 0,
};

function asSessionCard({ id, word, meaning, example, example_vi, due_date, reps, lapses, ...details }: VocabCard): FeedingCardPreview {
  const { phon_br, phon_n_am, pos, uk_audio, us_audio, image, pinyin, tone_marks } = details;
  return {
    session_item_id: id,
    card_id: id,
    word,
    meaning,
    example,
    example_vi,
    due_date,
    reps,
    lapses,
    phon_br,
    phon_n_am,
    pos,
    uk_audio,
    us_audio,
    image,
    pinyin,
    tone_marks,
  };
}

export const useVocabStore = create<VocabStoreState>()((set) => {
  /** Applies a session reply; false when it carried no cards. */
  function applySession(reply: FeedingSessionResponse): boolean {
    if (reply.type !== 'due_review' && reply.type !== 'practice') return false;
    set({
      ...EMPTY_SESSION,
      dueCards: reply.cards,
      feedingSessionId: reply.session_id,
      feedingSessionType: reply.type,
      isLoading: false,
    });
    return true;
  }

  async function call(run: () => Promise<FeedingSessionResponse>, onOther: (reply: FeedingSessionResponse) => void) {
    set({ isLoading: true, lastError: null, emptyFoodMessage: null });
    try {
      const reply = await run();
      if (!applySession(reply)) onOther(reply);
      return reply;
    } catch (error) {
      set({ lastError: parseIpcError(error).message, isLoading: false });
      throw error;
    }
  }

  return {
    ...EMPTY_SESSION,
    isLoading: false,
    lastError: null,
    isNewWordSelectionOpen: false,
    async loadDueCards() {
      set({ isLoading: true, lastError: null });
      try {
        const cards = await getDueCards();
        set({ ...EMPTY_SESSION, dueCards: cards.map(asSessionCard), feedingSessionType: 'due_review', isLoading: false });
      } catch (error) {
        set({ lastError: parseIpcError(error).message, isLoading: false });
      }
    },
    resolveFeeding: (trigger) =>
      call(
        () => resolveFeedingSession(trigger),
        (reply) =>
          set({
            ...EMPTY_SESSION,
            emptyFoodMessage: reply.type === 'empty_vocab' ? reply.message : null,
            isLoading: false,
          }),
      ),
    startNewWordSession: (cardIds) => call(() => buildNewWordSession(cardIds), () => set({ isLoading: false })),
    clearSession: () => set(EMPTY_SESSION),
    openNewWordSelection: () => set({ isNewWordSelectionOpen: true }),
    closeNewWordSelection: () => set({ isNewWordSelectionOpen: false }),
  };
});

/** The session may be graded: it was resolved by the back end, not only listed. */
export function isGradableSession(state: Pick<VocabFields, 'feedingSessionId' | 'dueCards'>): boolean {
  return state.feedingSessionId !== null && state.dueCards.length > 0;
}
