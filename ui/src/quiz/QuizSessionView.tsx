// The settings window's quiz: resolves a session of its own and runs the engine over it.
import { useT } from '../i18n/catalogue';
import { Button } from '../widgets/Button';
import { QuizBody, QuizHeader, SummaryHead } from './QuizBody';
import { useBatchQuizSession, type ReplacedWhy } from './useBatchQuizSession';
import type { ReviewTally } from './useQuizRounds';

export interface QuizSessionViewProps {
  onDone: () => void;
  onEmpty: (message: string) => void;
  onReplaced: (why: ReplacedWhy) => void;
  replacedBy: ReplacedWhy | null;
  tally: ReviewTally;
}

export function QuizSessionView({ onDone, onEmpty, onReplaced, replacedBy, tally }: QuizSessionViewProps) {
  const T = useT();
  const quiz = useBatchQuizSession({ onClose: onDone, onEmpty, onReplaced, replacedBy, tally, trigger: 'manual', resolveOnStart: true });
  return (
    <div className="quiz quiz--wide">
      <QuizHeader quiz={quiz} />
      <QuizBody
        quiz={quiz}
        onRetry={onDone}
        summary={
          <>
            <SummaryHead quiz={quiz} />
            <Button onClick={onDone}>{T.quizStartAnother}</Button>
          </>
        }
        empty={
          <div className="quiz__empty">
            <div className="quiz__summary-emoji">✨</div>
            <p>{T.quizNoCards}</p>
          </div>
        }
      />
    </div>
  );
}
