// Level-ups and new badges waiting to be celebrated, in arrival order; one queue per window.
import { create } from 'zustand';

export type Celebration =
  | { id: number; kind: 'levelup'; level: number }
  | { id: number; kind: 'achievement'; badgeKey: string };

interface CelebrationState {
  queue: Celebration[];
  enqueueLevelUp(level: number): void;
  enqueueBadges(badgeKeys: string[]): void;
  dismiss(): void;
}

let lastId = 0;
const nextId = () => ++lastId;

export const useCelebrationStore = create<CelebrationState>()((set) => ({
  queue: [],
  enqueueLevelUp: (level) => set((state) => ({ queue: [...state.queue, { id: nextId(), kind: 'levelup', level }] })),
  enqueueBadges: (badgeKeys) =>
    set((state) => ({
      queue: [...state.queue, ...badgeKeys.map((badgeKey) => ({ id: nextId(), kind: 'achievement' as const, badgeKey }))],
    })),
  dismiss: () => set((state) => ({ queue: state.queue.slice(1) })),
}));
