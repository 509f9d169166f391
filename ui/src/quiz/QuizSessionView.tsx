// The settings window's quiz: resolves a session of its own and runs the engine over it.
import { useEffect } from 'react';
import { t, useT } from '../i18n/catalogue';
import { useVocabStore } from '../feeding/vocabStore';
import { Button } from '../widgets/Button';
import { QuizBody, QuizHeader, SaveFailures } from './QuizBody';
import { useBatchQuizSession } from './useBatchQuizSession';

export interface QuizSessionViewProps {
  onDone: () => void;
  onEmpty: (message: string) => void;
}

export function QuizSessionView({ onDone, onEmpty }: QuizSessionViewProps) {
  const T = useT();
  useEffect(() => {
    const feeding = useVocabStore.getState();
    feeding.clearSession();
    feeding.resolveFeeding('manual').catch((error: unknown) => console.error('resolve_feeding_session failed', error));
  }, []);
  const quiz = useBatchQuizSession({ onClose: onDone, onEmpty, onReplaced: onDone, trigger: 'manual' });
  return (
    <div className="quiz quiz--wide">
      <QuizHeader quiz={quiz} />
      <QuizBody
        quiz={quiz}
        onRetry={onDone}
        summary={
          <>
            <div className="quiz__summary-emoji">🎉</div>
            <h3>{T.quizSummaryTitle}</h3>
            <p>{t(T.quizSummaryCards, { n: quiz.totalReviewed })}</p>
            <SaveFailures quiz={quiz} />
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
