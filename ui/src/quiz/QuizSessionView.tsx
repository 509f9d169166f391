// The settings window's quiz: resolves a session of its own and runs the engine over it.
import { useT } from '../i18n/catalogue';
import { Button } from '../widgets/Button';
import { QuizBody, QuizHeader, SummaryHead } from './QuizBody';
import { useBatchQuizSession, type ReplacedWhy } from './useBatchQuizSession';

export interface QuizSessionViewProps {
  onDone: () => void;
  onEmpty: (message: string) => void;
  onReplaced: (why: ReplacedWhy) => void;
  replacedBy: ReplacedWhy | null;
}

export function QuizSessionView({ onDone, onEmpty, onReplaced, replacedBy }: QuizSessionViewProps) {
  const T = useT();
  const quiz = useBatchQuizSession({ onClose: onDone, onEmpty, onReplaced, replacedBy, trigger: 'manual', resolveOnStart: true });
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
