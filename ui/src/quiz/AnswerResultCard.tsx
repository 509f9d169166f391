// The answer after it was judged: how it went, the word in full and, when known, the next review.
import { useEffect, useRef } from 'react';
import { useT } from '../i18n/catalogue';
import type { FeedingCardPreview } from '../ipc/records';
import { Button } from '../widgets/Button';
import { refocusIfLost } from '../widgets/focusLost';
import { MascotReaction, type Emotion } from '../widgets/MascotReaction';
import { WordHeading } from './CardDetails';
import type { ResultStatus } from './grading';
import { usePronounceOnce } from './Pronunciation';
import { ReviewScheduleBadge } from './ReviewScheduleBadge';

const STYLE: Record<ResultStatus, { icon: string; key: 'quizResultClean' | 'quizResultHinted' | 'quizResultRevealed'; emotion: Emotion }> = {
  clean: { icon: '✨', key: 'quizResultClean', emotion: 'happy' },
  hinted: { icon: '💡', key: 'quizResultHinted', emotion: 'thinking' },
  revealed: { icon: '📖', key: 'quizResultRevealed', emotion: 'sad' },
};

export interface AnswerResultCardProps {
  card: FeedingCardPreview;
  status: ResultStatus;
  scheduledDays?: number | null;
  onContinue: () => void;
  onKnown?: () => void;
}

export function AnswerResultCard({ card, status, scheduledDays = null, onContinue, onKnown }: AnswerResultCardProps) {
  const T = useT();
  const style = STYLE[status];
  usePronounceOnce(card);
  // The answer's control went with the question: the way on is the nearest control.
  const next = useRef<HTMLButtonElement>(null);
  const box = useRef<HTMLDivElement>(null);
  useEffect(() => {
    refocusIfLost(next.current);
  }, []);
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Enter' || isAnotherControls(event, box.current)) return;
      event.preventDefault();
      onContinue();
    };
    // Registered after the Enter that submitted the answer has been handled.
    const timer = setTimeout(() => document.addEventListener('keydown', onKey));
    return () => {
      clearTimeout(timer);
      document.removeEventListener('keydown', onKey);
    };
  }, [onContinue]);
  return (
    <div ref={box} className={`answer-result answer-result--${status}`} data-status={status}>
      <div className="answer-result__badge">
        <MascotReaction emotion={style.emotion} size={40} />
        <span>
          {style.icon} {T[style.key]}
        </span>
      </div>
      {status !== 'clean' && <div className="answer-result__retry">{T.quizResultRetry}</div>}
      <WordHeading card={card} />
      {scheduledDays !== null && (
        <div className="answer-result__next">
          {T.reviewNextLabel} <ReviewScheduleBadge days={scheduledDays} />
        </div>
      )}
      <div className="answer-result__meaning">{card.meaning}</div>
      {card.example && <div className="answer-result__example">"{card.example}"</div>}
      {card.example_vi && <div className="answer-result__example-vi">{card.example_vi}</div>}
      <div className="answer-result__actions">
        {onKnown && (
          <Button variant="ghost" size="sm" onClick={onKnown}>
            {'✓ '}
            {T.markKnown}
          </Button>
        )}
        <Button ref={next} onClick={onContinue} data-testid="quiz-continue" data-next-control="">
          {T.quizResultContinue} →
        </Button>
      </div>
    </div>
  );
}

/**
 * Whether the key was aimed at a control outside the card (a dialog over the quiz, the quiz's close
 * button), whose own Enter it is: the quiz must not move on under it.
 */
function isAnotherControls(event: KeyboardEvent, card: HTMLElement | null): boolean {
  const target = event.target;
  if (!(target instanceof Element) || card?.contains(target)) return false;
  return target.closest('button, input, textarea, select, a[href], [role="dialog"][aria-modal="true"]') !== null;
}
