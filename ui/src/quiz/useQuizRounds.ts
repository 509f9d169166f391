// The runs of a quiz screen: a new run starts when the learner asks for one, or when a word change
// gave up the session being answered, and then it says why.
import { useCallback, useState } from 'react';
import type { ReplacedWhy } from './useBatchQuizSession';

export interface QuizRounds {
  /** Keys the run: a new value starts the engine afresh. */
  round: number;
  replacedBy: ReplacedWhy | null;
  next: () => void;
  replaced: (why: ReplacedWhy) => void;
}

export function useQuizRounds(): QuizRounds {
  const [{ round, replacedBy }, setRun] = useState<{ round: number; replacedBy: ReplacedWhy | null }>({ round: 0, replacedBy: null });
  const next = useCallback(() => setRun((run) => ({ round: run.round + 1, replacedBy: null })), []);
  const replaced = useCallback((why: ReplacedWhy) => setRun((run) => ({ round: run.round + 1, replacedBy: why })), []);
  return { round, replacedBy, next, replaced };
}
