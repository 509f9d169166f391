// The overlay's feeding quiz, a dialog centred on the primary monitor over the pet.
import { m } from 'motion/react';
import { useCallback, useEffect } from 'react';
import { t, useT } from '../i18n/catalogue';
import { useVocabStore } from '../feeding/vocabStore';
import { setOverlayKeyWindow } from '../ipc/commands';
import { isNewWordSnoozedToday } from '../pet/cycle';
import { usePetStore } from '../stores/petStore';
import { Button } from '../widgets/Button';
import { PrimaryMonitorCenter } from '../widgets/PrimaryMonitorCenter';
import { QuizBody, QuizHeader, SummaryHead } from './QuizBody';
import { useBatchQuizSession, type ReplacedWhy } from './useBatchQuizSession';
import { useQuizRounds, type ReviewTally } from './useQuizRounds';

const SPRING = { type: 'spring', stiffness: 380, damping: 26 } as const;

/** Takes the keyboard for the overlay while mounted, so typed answers reach the page. */
export function useOverlayKeyWindow(): void {
  useEffect(() => {
    setOverlayKeyWindow(true).catch((error: unknown) => console.error('set_overlay_key_window failed', error));
    return () => {
      setOverlayKeyWindow(false).catch((error: unknown) => console.error('set_overlay_key_window failed', error));
    };
  }, []);
}

export function QuizModal() {
  useOverlayKeyWindow();
  const { round, replacedBy, replaced, tally } = useQuizRounds();
  return (
    <PrimaryMonitorCenter>
      <m.div
        className="quiz quiz--modal"
        data-interactive=""
        role="dialog"
        initial={{ scale: 0.85, opacity: 0 }}
        animate={{ scale: 1, opacity: 1 }}
        exit={{ scale: 0.85, opacity: 0 }}
        transition={SPRING}
      >
        {/* The first run answers the session the feeding flow resolved; a later one asks anew. */}
        <QuizModalRun key={round} resolveOnStart={round > 0} replacedBy={replacedBy} tally={tally} onReplaced={replaced} />
      </m.div>
    </PrimaryMonitorCenter>
  );
}

interface QuizModalRunProps {
  resolveOnStart: boolean;
  replacedBy: ReplacedWhy | null;
  onReplaced: (why: ReplacedWhy) => void;
  tally: ReviewTally;
}

function QuizModalRun({ resolveOnStart, replacedBy, onReplaced, tally }: QuizModalRunProps) {
  const T = useT();
  const close = useCallback(() => usePetStore.getState().closeQuiz(), []);
  const closeAndClear = useCallback(() => {
    useVocabStore.getState().clearSession();
    close();
  }, [close]);
  const onEmpty = useCallback(() => {
    close();
    usePetStore.getState().openEmptyFoodPrompt();
  }, [close]);
  const quiz = useBatchQuizSession({ onClose: close, onEmpty, onReplaced, replacedBy, tally, trigger: 'hungry_pet', resolveOnStart });
  const pickNewWords = () => {
    close();
    useVocabStore.getState().openNewWordSelection();
  };
  return (
    <>
      <QuizHeader quiz={quiz}>
        <button type="button" className="quiz__close" aria-label={T.close} onClick={closeAndClear}>
          ×
        </button>
      </QuizHeader>
      <QuizBody
        quiz={quiz}
        onRetry={closeAndClear}
        summary={
          <>
            <SummaryHead quiz={quiz} />
            {quiz.masteredCount > 0 && (
              <p>{t(T.quizMasteredSkipped, { n: quiz.masteredCount, s: quiz.masteredCount === 1 ? '' : 's' })}</p>
            )}
            {quiz.newCardsTodayCount === 0 && !isNewWordSnoozedToday(Date.now()) && (
              <>
                <p>{T.quizNoNewToday}</p>
                <Button onClick={pickNewWords}>{T.quizPickNewNow}</Button>
              </>
            )}
          </>
        }
        empty={<p className="quiz__empty">{T.quizNoCards}</p>}
      />
    </>
  );
}
