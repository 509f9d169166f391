// The pop-up's options: distractors loaded for the card, and the grade of the right pick.
import { useEffect, useRef, useState } from 'react';
import { getDistractors } from '../ipc/commands';
import type { Rating } from '../ipc/records';
import { buildOptions, rateSelection } from '../quiz/grading';
import type { OptionMark } from '../quiz/useBatchQuizSession';

export interface McqCard {
  card_id: number;
  meaning: string;
  version: number;
}

export function useWordPopupMcq({ card_id, meaning, version }: McqCard, random: () => number = Math.random) {
  const [options, setOptions] = useState<string[]>([]);
  const [loading, setLoading] = useState(true);
  const [feedback, setFeedback] = useState<Record<string, OptionMark>>({});
  const hasDistractors = useRef(false);
  const wrong = useRef(0);
  const appearedAt = useRef(0);

  useEffect(() => {
    let current = true;
    setLoading(true);
    setFeedback({});
    wrong.current = 0;
    getDistractors(card_id, 3)
      .then((items) => items.map((item) => item.meaning))
      .catch(() => [] as string[])
      .then((distractors) => {
        if (!current) return;
        const built = buildOptions(meaning, distractors, random);
        hasDistractors.current = built.length > 1;
        setOptions(built);
        setLoading(false);
        appearedAt.current = Date.now();
      });
    return () => {
      current = false;
    };
  }, [card_id, meaning, version, random]);

  /** Marks the option; a right pick returns its grade, a wrong one nothing. */
  const select = (option: string): Rating | undefined => {
    if (option === meaning) {
      setFeedback((marks) => ({ ...marks, [option]: 'correct' }));
      return rateSelection(wrong.current, Date.now() - appearedAt.current, hasDistractors.current);
    }
    wrong.current += 1;
    setFeedback((marks) => ({ ...marks, [option]: 'wrong' }));
    return undefined;
  };

  return { options, loading, feedback, select };
}
