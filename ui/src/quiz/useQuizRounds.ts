// The runs of a quiz screen: a new run starts when the learner asks for one, or when a word change
// gave up the session being answered, and then it says why. The reviews a given-up run stored stay
// in the count its successor tells.
import { useCallback, useMemo, useRef, useState } from 'react';
import type { ReplacedWhy } from './useBatchQuizSession';

/** The reviews stored by the runs of one quiz: the session items graded, each counted once. */
export interface ReviewTally {
  add: (sessionItemId: number) => void;
  /** How many the runs given up for the running one stored. */
  storedBefore: () => number;
}

export interface QuizRounds {
  /** Keys the run: a new value starts the engine afresh. */
  round: number;
  replacedBy: ReplacedWhy | null;
  next: () => void;
  replaced: (why: ReplacedWhy) => void;
  tally: ReviewTally;
}

export function useQuizRounds(): QuizRounds {
  const [{ round, replacedBy }, setRun] = useState<{ round: number; replacedBy: ReplacedWhy | null }>({ round: 0, replacedBy: null });
  const before = useRef(0);
  const running = useRef(new Set<number>());
  const tally = useMemo<ReviewTally>(() => ({ add: (item) => running.current.add(item), storedBefore: () => before.current }), []);
  const next = useCallback(() => {
    before.current = 0;
    running.current = new Set();
    setRun((run) => ({ round: run.round + 1, replacedBy: null }));
  }, []);
  const replaced = useCallback((why: ReplacedWhy) => {
    before.current += running.current.size;
    running.current = new Set();
    setRun((run) => ({ round: run.round + 1, replacedBy: why }));
  }, []);
  return { round, replacedBy, next, replaced, tally };
}
