// The carried card, answered beside the pet: typed or picked, graded once with "submit_review",
// and drilled again without a second grade when it was missed.
import { m } from 'motion/react';
import { useEffect, useRef, useState } from 'react';
import { capture } from '../analytics/analytics';
import { useT } from '../i18n/catalogue';
import { getRandomDueCard, markCardMastered, submitReview } from '../ipc/commands';
import { errorText } from '../ipc/errorText';
import { Rating, type FeedingCardPreview, type VocabCard } from '../ipc/records';
import { useBoxArea } from '../overlay/useBoxArea';
import { boxFit, placeBox, type Size } from '../pet/boxPlace';
import { isNewWordSnoozedToday } from '../pet/cycle';
import { AnswerResultCard } from '../quiz/AnswerResultCard';
import { BatchQuizMcqCard } from '../quiz/BatchQuizMcqCard';
import { WordHeading } from '../quiz/CardDetails';
import { usePronounceOnce } from '../quiz/Pronunciation';
import { classifyResult, shouldRequeue, type ResultStatus } from '../quiz/grading';
import { useOverlayKeyWindow } from '../quiz/QuizModal';
import { applyGradedPetState, flashPetAnimation } from '../quiz/rewards';
import { TypingField } from '../quiz/TypingField';
import { useTypingAnswer } from '../quiz/useTypingAnswer';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { useDialogFocus } from '../widgets/useDialogFocus';
import { useDrawnSize } from '../widgets/useDrawnSize';
import { PET_POPUP_GAP, shouldAutoSwitchToMcq } from './layout';
import { useWordPopupMcq } from './useWordPopupMcq';

const SHAKE_MS = 500;
// Placed by its drawn size whenever that changes; this only places the first, unpainted layout.
const UNMEASURED: Size = { width: 0, height: 200 };
const STATUS_OF: Record<Rating, ResultStatus> = { 1: 'revealed', 2: 'hinted', 3: 'clean', 4: 'clean' };

const pet = () => usePetStore.getState();

function asPreview({ id, deck_id: _deck, mastered_at: _mastered, ...rest }: VocabCard): FeedingCardPreview {
  return { ...rest, session_item_id: 0, card_id: id };
}

/** After the card: the next due card, new words on offer, or the pet leaves. */
async function moveOn(): Promise<void> {
  const { petMode } = useSettingsStore.getState();
  if (pet().isPracticeMode) {
    pet().setPetPhase('exiting');
    pet().setActiveWord(null);
  } else {
    const next = await getRandomDueCard().catch((error: unknown) => {
      console.error('get_random_due_card failed', error);
      return null;
    });
    pet().setActiveWord(next);
    if (!next) {
      const reason = pet().noCardReason;
      if ((reason === 'all_mastered' || reason === 'empty_vocab') && !isNewWordSnoozedToday(Date.now())) {
        pet().setIsPromptingNewWords(true);
      } else if (petMode === 'mode1') {
        pet().setIsShowingScheduledBoard(true);
      } else {
        pet().setPetPhase('exiting');
      }
    }
  }
  pet().closeWordPopup();
}

export function WordPopup({ card }: { card: VocabCard }) {
  const T = useT();
  useOverlayKeyWindow();
  const typingEnabled = useSettingsStore((s) => s.typingEnabled);
  const petMode = useSettingsStore((s) => s.petMode);
  const petSize = useSettingsStore((s) => s.petSize);
  const practice = usePetStore((s) => s.isPracticeMode);
  const chinese = Boolean(card.pinyin);
  const canType = typingEnabled && !chinese;

  const [mode, setMode] = useState<'typing' | 'mcq'>(canType ? 'typing' : 'mcq');
  const answer = useTypingAnswer<ResultStatus>({ word: card.word, shakeMs: SHAKE_MS });
  const { wrongAttempts, usedHint, result: status, setResult: setStatus } = answer;
  const [submitting, setSubmitting] = useState(false);
  // A grade or a known mark the back end did not keep: told here, never shown as done.
  const [saveError, setSaveError] = useState<string | null>(null);
  const [drill, setDrill] = useState(false);
  const [drillRounds, setDrillRounds] = useState(0);
  const [recheck, setRecheck] = useState(false);
  const [version, setVersion] = useState(0);
  // The untransformed box: the opening spring scales it, the place is for its full size.
  const [box, size] = useDrawnSize<HTMLDivElement>(UNMEASURED);
  const mounted = useRef(true);
  const mcq = useWordPopupMcq({ card_id: card.id, meaning: card.meaning, version });
  usePronounceOnce(card, mode === 'mcq' && status === null);

  useEffect(() => {
    mounted.current = true;
    pet().setAnimationState('learning');
    return () => {
      mounted.current = false;
      pet().setAnimationState('idle');
    };
  }, []);

  const petX = usePetStore((s) => s.petX);
  const petY = usePetStore((s) => s.petY);
  const area = useBoxArea();
  const position = placeBox(size, area, { x: petX, y: petY, width: petSize, height: petSize }, PET_POPUP_GAP);

  /** Sends the grade unless drilling; true when the answer was recorded. */
  const submit = async (rating: Rating, shown: ResultStatus, source: string): Promise<boolean> => {
    if (drill) {
      setStatus(shown);
      return true;
    }
    setSubmitting(true);
    setSaveError(null);
    try {
      const reply = await submitReview(card.id, rating);
      capture('card_reviewed', { rating, source, used_hint: usedHint, wrong_attempts: wrongAttempts });
      applyGradedPetState(reply.pet_state);
      if (reply.reward_capped) flashPetAnimation('happy');
      else if (reply.reward_applied) flashPetAnimation('eating');
      if (mounted.current) setStatus(shown);
      return true;
    } catch (error) {
      console.error('submit_review failed', error);
      if (mounted.current) setSaveError(errorText(error, T, [], 'vocabSaveFailed'));
      return false;
    } finally {
      if (mounted.current) setSubmitting(false);
    }
  };

  const onTypingSubmit = async () => {
    if (submitting || status) return;
    if (answer.isRight()) {
      const shown = classifyResult({ wrongAttempts, usedHint });
      const rating = usedHint ? Rating.Hard : Rating.Good;
      const recheckAfter = shouldAutoSwitchToMcq({ typingEnabled, localMode: mode, petMode, drill, isPractice: practice });
      // Rechecked by choice only once the typed grade was recorded.
      if ((await submit(rating, shown, 'word_popup_typing')) && recheckAfter && mounted.current) setRecheck(true);
      return;
    }
    if (answer.countMiss() >= 2) {
      void submit(Rating.Again, 'revealed', 'word_popup_typing');
      return;
    }
    answer.shakeAndClear();
  };

  const onMcqSelect = (option: string) => {
    if (submitting || status) return;
    const rating = mcq.select(option);
    if (rating === undefined) return;
    if (recheck) {
      setRecheck(false);
      void moveOn();
      return;
    }
    void submit(rating, STATUS_OF[rating], 'word_popup_mcq');
  };

  const onContinue = () => {
    if (recheck) {
      setStatus(null);
      setMode('mcq');
      setVersion((v) => v + 1);
      return;
    }
    if (status && shouldRequeue(status, drillRounds)) {
      setDrillRounds(drillRounds + 1);
      setDrill(true);
      answer.reset();
      setMode(chinese ? 'mcq' : 'typing');
      setVersion((v) => v + 1);
      return;
    }
    setDrillRounds(0);
    void moveOn();
  };

  const onKnown = async () => {
    setSaveError(null);
    try {
      await markCardMastered(card.id);
    } catch (error) {
      console.error('mark_card_mastered failed', error);
      if (mounted.current) setSaveError(errorText(error, T, [], 'vocabSaveFailed'));
      return;
    }
    void moveOn();
  };

  const close = () => {
    pet().closeWordPopup();
    if (petMode === 'mode2' || petMode === 'mode3') pet().setPetPhase('exiting');
  };
  // Escape closes it as the close button does; the answer field takes the focus by itself.
  useDialogFocus(box, true, close, { trap: false, takeFocus: false });

  const switchMode = (next: 'typing' | 'mcq') => {
    if (next === mode) return;
    answer.reset();
    setMode(next);
    if (next === 'mcq') setVersion((v) => v + 1);
  };

  return (
    <m.div
      ref={box}
      className="word-popup"
      data-interactive=""
      data-testid="word-popup"
      style={{ left: position.left, top: position.top, ...boxFit(size, area) }}
      initial={{ scale: 0.85, opacity: 0 }}
      animate={{ scale: 1, opacity: 1 }}
      exit={{ scale: 0.85, opacity: 0 }}
      transition={{ type: 'spring', stiffness: 400, damping: 26 }}
    >
      {practice && <span className="word-popup__badge">{T.wordPopupPracticeBadge}</span>}
      <div className="word-popup__top">
        {canType && (
          <div className="word-popup__modes">
            {(['typing', 'mcq'] as const).map((each) => (
              <button
                key={each}
                type="button"
                className={`word-popup__mode ${mode === each ? 'word-popup__mode--active' : ''}`}
                onClick={() => switchMode(each)}
              >
                {each === 'typing' ? T.wordPopupModeTyping : T.wordPopupModeMcq}
              </button>
            ))}
          </div>
        )}
        <button type="button" className="quiz__close" aria-label={T.close} onClick={close}>
          ×
        </button>
      </div>
      {status ? (
        <AnswerResultCard card={asPreview(card)} status={status} onContinue={onContinue} onKnown={() => void onKnown()} />
      ) : mode === 'typing' ? (
        <>
          <div className="word-popup__prompt">{card.meaning}</div>
          <TypingField
            word={card.word}
            input={answer.input}
            onInput={answer.setInput}
            onSubmit={() => void onTypingSubmit()}
            onHint={answer.showHint}
            revealed={answer.revealed}
            wrongAttempts={wrongAttempts}
            shake={answer.shake}
            maskSeparator=""
            submitLabel={submitting ? '...' : undefined}
            disabled={submitting}
            focusKey={`${card.id}-${version}`}
          />
        </>
      ) : (
        <>
          <WordHeading card={card} />
          <BatchQuizMcqCard card={card} options={mcq.options} feedback={mcq.feedback} loading={mcq.loading} hideWord onSelect={onMcqSelect} />
        </>
      )}
      {saveError !== null && (
        <p className="quiz__error-line" role="alert">
          {saveError}
        </p>
      )}
      {!status && (
        <button type="button" className="btn btn--ghost btn--sm" onClick={() => void onKnown()}>
          {'✓ '}
          {T.markKnown}
        </button>
      )}
    </m.div>
  );
}
