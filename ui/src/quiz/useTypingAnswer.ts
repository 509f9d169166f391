// The state of one typed answer: the text, its misses and letter hints, the shake of a miss and
// the result shown once it is answered; shared by the batch quiz and the word pop-up.
import { useEffect, useRef, useState } from 'react';
import { isTypedAnswerRight } from './grading';
import { bareWord } from '../vocab/bareWord';
import { revealHint, revealOne } from './hints';

export interface TypingAnswerOptions {
  /** The word asked for; empty while none is. */
  word: string;
  /** How long a miss shakes the field before it is emptied. */
  shakeMs: number;
  random?: () => number;
}

export function useTypingAnswer<Result>({ word: asked, shakeMs, random = Math.random }: TypingAnswerOptions) {
  const word = bareWord(asked);
  const [input, setInput] = useState('');
  const [wrongAttempts, setWrongAttempts] = useState(0);
  const [revealed, setRevealed] = useState<Set<number>>(new Set());
  const [usedHint, setUsedHint] = useState(false);
  const [shake, setShake] = useState(false);
  const [result, setResult] = useState<Result | null>(null);
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());

  useEffect(() => {
    const pending = timers.current;
    return () => {
      pending.forEach(clearTimeout);
      pending.clear();
    };
  }, []);

  return {
    input,
    setInput,
    wrongAttempts,
    revealed,
    usedHint,
    shake,
    result,
    setResult,
    isRight: () => isTypedAnswerRight(input, word),
    /** Counts a wrong answer; returns how many there are now. */
    countMiss: () => {
      const wrong = wrongAttempts + 1;
      setWrongAttempts(wrong);
      return wrong;
    },
    /** Shakes the field, then empties it for the next try. */
    shakeAndClear: () => {
      setShake(true);
      const timer = setTimeout(() => {
        timers.current.delete(timer);
        setShake(false);
        setInput('');
      }, shakeMs);
      timers.current.add(timer);
    },
    /** The hint button: shows letters of the word and marks the answer as hinted. */
    showHint: () => {
      setRevealed((current) => revealHint(word, current, random));
      setUsedHint(true);
    },
    /** Shows one more letter without marking the answer as hinted. */
    showLetter: () => setRevealed((current) => revealOne(word, current, random)),
    /** Starts a fresh answer: no text, misses, hints or result. */
    reset: () => {
      setInput('');
      setWrongAttempts(0);
      setRevealed(new Set());
      setUsedHint(false);
      setResult(null);
    },
  };
}
