// The word whose pronunciation could not be made heard, so its speaker button can say so; one per
// window, cleared by the next attempt.
import { create } from 'zustand';

interface PronunciationState {
  unheardWord: string | null;
  setUnheardWord(word: string | null): void;
}

export const usePronunciationStore = create<PronunciationState>()((set) => ({
  unheardWord: null,
  setUnheardWord: (word) => set({ unheardWord: word }),
}));
