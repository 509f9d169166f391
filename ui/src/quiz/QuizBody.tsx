// What both quiz screens show under their header: the error panel, the loading bars, or the
// current card of the current phase.
import { AnimatePresence, m } from 'motion/react';
import type { ReactNode } from 'react';
import { t, useT } from '../i18n/catalogue';
import { Button } from '../widgets/Button';
import { AnswerResultCard } from './AnswerResultCard';
import { BatchQuizMcqCard } from './BatchQuizMcqCard';
import { BatchQuizTypingCard } from './BatchQuizTypingCard';
import { SessionDots } from './SessionDots';
import type { BatchQuiz } from './useBatchQuizSession';

const SLIDE = { initial: { x: 20, opacity: 0 }, animate: { x: 0, opacity: 1 }, exit: { x: -20, opacity: 0 }, transition: { duration: 0.18 } };

export function QuizHeader({ quiz, children }: { quiz: BatchQuiz; children?: ReactNode }) {
  const T = useT();
  const inPhase1 = quiz.phase === 'phase1_typing';
  return (
    <>
      <div className="quiz__header">
        <h2 className="quiz__title">{T.quizHeading}</h2>
        {quiz.sessionType === 'practice' && <span className="quiz__practice">{T.quizPracticeMode}</span>}
        {quiz.phase !== 'summary' && quiz.batch.length > 0 && (
          <SessionDots
            total={inPhase1 ? quiz.batch.length : quiz.p2Cards.length}
            current={inPhase1 ? quiz.p1Index : quiz.p2Index}
          />
        )}
        {children}
      </div>
      {quiz.phase !== 'summary' && quiz.batch.length > 0 && (
        <div className="quiz__phase">{inPhase1 ? T.quizPhase1Label : T.quizPhase2Label}</div>
      )}
    </>
  );
}

/** The count of grades that could not be saved, under the summary. */
/** What every finished session says first: how many cards were reviewed and how many could not be saved. */
export function SummaryHead({ quiz }: { quiz: BatchQuiz }) {
  const T = useT();
  return (
    <>
      <div className="quiz__summary-emoji">🎉</div>
      <h3>{T.quizSummaryTitle}</h3>
      <p>{t(T.quizSummaryCards, { n: quiz.totalReviewed })}</p>
      {quiz.failedSaves > 0 && <p className="quiz__save-failed">{t(T.quizSaveFailed, { n: quiz.failedSaves })}</p>}
    </>
  );
}

export interface QuizBodyProps {
  quiz: BatchQuiz;
  summary: ReactNode;
  empty: ReactNode;
  onRetry: () => void;
}

export function QuizBody({ quiz, summary, empty, onRetry }: QuizBodyProps) {
  const T = useT();
  // A session that could not be resolved says why; it never claims there is nothing to study.
  const unresolved = quiz.batch.length === 0 && !quiz.isLoading && quiz.lastError !== null;
  if (quiz.sessionExpired || quiz.submitFailed || unresolved) {
    return (
      <div className="quiz__error-panel" role="alert">
        <div className="quiz__error-emoji">{quiz.sessionExpired ? '😾' : '🥺'}</div>
        <p>{quiz.lastError}</p>
        {quiz.sessionExpired && <p className="quiz__error-sub">{T.quizErrorSub}</p>}
        <Button onClick={onRetry}>{T.quizRetryButton}</Button>
      </div>
    );
  }
  if (quiz.phase === 'summary') return <div className="quiz__summary">{summary}</div>;
  const error = (
    <>
      {quiz.replacedBy && (
        <p className="quiz__notice" role="status">
          {quiz.replacedBy === 'refused' ? T.quizAnswerNotGraded : T.quizWordsChanged}
        </p>
      )}
      {quiz.lastError && <p className="quiz__error-line">{quiz.lastError}</p>}
    </>
  );
  if (quiz.batch.length === 0) {
    if (quiz.isLoading) {
      return (
        <div className="quiz__loading" aria-busy="true">
          <span />
          <span />
          <span />
        </div>
      );
    }
    return (
      <>
        {error}
        {empty}
      </>
    );
  }
  const key = quiz.phase === 'phase1_typing' ? `p1-${quiz.p1Index}-${quiz.phase1Result ? 'r' : 'q'}` : `p2-${quiz.p2Index}-${quiz.phase2Result ? 'r' : 'q'}`;
  return (
    <>
      {error}
      <AnimatePresence mode="wait" initial={false}>
        <m.div key={key} {...SLIDE}>
          <QuizCard quiz={quiz} />
        </m.div>
      </AnimatePresence>
    </>
  );
}

function QuizCard({ quiz }: { quiz: BatchQuiz }) {
  if (quiz.phase === 'phase1_typing') {
    const result = quiz.phase1Result;
    if (result) {
      return (
        <AnswerResultCard
          card={result.card}
          status={result.status}
          onContinue={quiz.continuePhase1}
          onKnown={() => void quiz.onMastered(result.card.card_id)}
        />
      );
    }
    return <BatchQuizTypingCard quiz={quiz} />;
  }
  const result = quiz.phase2Result;
  if (result) {
    return (
      <AnswerResultCard
        card={result.card}
        status={result.status}
        scheduledDays={result.scheduledDays}
        onContinue={quiz.onContinueAfterResult}
      />
    );
  }
  if (!quiz.p2Card) return null;
  return (
    <BatchQuizMcqCard
      card={quiz.p2Card}
      options={quiz.options}
      feedback={quiz.feedback}
      loading={quiz.loadingDistractors}
      disabled={quiz.submittingFinal}
      busy={quiz.grading}
      onSelect={quiz.onMcqSelect}
    />
  );
}
