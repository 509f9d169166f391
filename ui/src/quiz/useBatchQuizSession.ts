// The batch quiz engine: up to five cards of a resolved feeding session, typed in phase 1 and
// picked from options in phase 2, each graded once with "submit_feeding_review".
import { useCallback, useEffect, useRef, useState } from 'react';
import { capture } from '../analytics/analytics';
import { listenUntilStopped } from '../events/bridge';
import { preloadCardMedia } from '../audio/pronunciation';
import { isGradableSession, useVocabStore } from '../feeding/vocabStore';
import { catalogueFor, t } from '../i18n/catalogue';
import {
  getDistractors,
  getMyVocabCounts,
  getRandomActiveCard,
  getRandomDueCard,
  logFrontend,
  markCardMastered,
  resolveFeedingSession,
  submitFeedingReview,
} from '../ipc/commands';
import { errorText } from '../ipc/errorText';
import { DISK_FULL, parseIpcError } from '../ipc/ipcError';
import type { FeedingCardPreview, Rating, SubmitFeedingReviewResponse } from '../ipc/records';
import { withTimeout } from '../ipc/timeout';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { STORAGE_KEYS, storageGet, storageSet } from '../storage/localStorage';
import {
  buildOptions,
  classifyResult,
  computeRating,
  DEFAULT_TYPING,
  shouldRequeue,
  shuffle,
  type McqRecord,
  type ResultStatus,
  type TypingRecord,
} from './grading';
import { applyGradedPetState, playRewardAnimation } from './rewards';
import type { ReviewTally } from './useQuizRounds';
import { useTypingAnswer } from './useTypingAnswer';

export const BATCH_SIZE = 5;
const DISTRACTOR_LIMIT_MS = 3000;
const WRONG_MARK_MS = 1500;
const SHAKE_MS = 400;
const SUMMARY_MS = 3000;

export type QuizPhase = 'phase1_typing' | 'phase2_mcq' | 'summary';
export type OptionMark = 'wrong' | 'correct';

export interface Phase1Result {
  card: FeedingCardPreview;
  status: ResultStatus;
}

export interface Phase2Result extends Phase1Result {
  scheduledDays: number | null;
}

export interface QuizOptions {
  onClose: () => void;
  onEmpty: (message: string) => void;
  /**
   * Called when a word changed and the back end gave the session up because a question asked
   * about the word as it was, or refused an answer for it: the caller starts a new run, which
   * asks about the words as they are now.
   */
  onReplaced: (why: ReplacedWhy) => void;
  /** The reason given to the back end when it builds a session: "manual" or "hungry_pet". */
  trigger: string;
  /** Whether this run asks the back end for its session, rather than taking the one in the store. */
  resolveOnStart: boolean;
  /** Why the run before this one ended, told above the questions. */
  replacedBy?: ReplacedWhy | null;
  /** The answers this quiz's runs stored: a run given up for this one leaves its own counted. */
  tally: ReviewTally;
  random?: () => number;
}

/** Why a run gave way to a new one: a word of it changed, or an answer to it was refused. */
export type ReplacedWhy = 'changed' | 'refused';

/** Codes with which the back end refuses an answer to a question about a word no longer as asked. */
const OUTDATED_QUESTION = new Set(['SessionItemStale', 'SessionItemUnavailable', 'SessionItemNotFound']);

type EagerOutcome = { graded: SubmitFeedingReviewResponse | null } | { refused: string };

const SKIPPED_MCQ: McqRecord = { wrongCount: 0, correctOnFirst: true, elapsedMs: 0, skippedMcq: true };

export function useBatchQuizSession({
  onClose,
  onEmpty,
  onReplaced,
  trigger,
  resolveOnStart,
  replacedBy = null,
  tally,
  random = Math.random,
}: QuizOptions) {
  const dueCards = useVocabStore((s) => s.dueCards);
  const sessionId = useVocabStore((s) => s.feedingSessionId);
  const sessionType = useVocabStore((s) => s.feedingSessionType);
  const emptyFoodMessage = useVocabStore((s) => s.emptyFoodMessage);
  const isLoading = useVocabStore((s) => s.isLoading);
  const storeError = useVocabStore((s) => s.lastError);
  const typingEnabled = useSettingsStore((s) => s.typingEnabled);

  const [phase, setPhase] = useState<QuizPhase>('phase1_typing');
  const [batch, setBatch] = useState<FeedingCardPreview[]>([]);
  const [p1Index, setP1Index] = useState(0);
  const [p2Cards, setP2Cards] = useState<FeedingCardPreview[]>([]);
  const [p2Index, setP2Index] = useState(0);
  const [options, setOptions] = useState<string[]>([]);
  const [feedback, setFeedback] = useState<Record<string, OptionMark>>({});
  const [loadingDistractors, setLoadingDistractors] = useState(false);
  const [phase2Result, setPhase2Result] = useState<Phase2Result | null>(null);
  const [lastError, setLastError] = useState<string | null>(null);
  const [sessionExpired, setSessionExpired] = useState(false);
  const [submitFailed, setSubmitFailed] = useState(false);
  const [submittingFinal, setSubmittingFinal] = useState(false);
  const [grading, setGrading] = useState(false);
  const [totalReviewed, setTotalReviewed] = useState(0);
  const [failedSaves, setFailedSaves] = useState(0);
  const [masteredCount, setMasteredCount] = useState(0);
  const [newCardsTodayCount, setNewCardsTodayCount] = useState(-1);

  const mounted = useRef(true);
  const started = useRef(false);
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());
  const typingRecords = useRef(new Map<number, TypingRecord>());
  const mcqRecords = useRef(new Map<number, McqRecord>());
  const drillRounds = useRef(new Map<number, number>());
  const mcqWrong = useRef(0);
  const appearedAt = useRef(0);
  const optionsFor = useRef(0);

  const later = useCallback((run: () => void, ms: number) => {
    const timer = setTimeout(() => {
      timers.current.delete(timer);
      if (mounted.current) run();
    }, ms);
    timers.current.add(timer);
  }, []);

  useEffect(() => {
    mounted.current = true;
    const pending = timers.current;
    if (resolveOnStart) {
      const feeding = useVocabStore.getState();
      feeding.clearSession();
      feeding.resolveFeeding(trigger).catch((error: unknown) => console.error('resolve_feeding_session failed', error));
    }
    return () => {
      mounted.current = false;
      pending.forEach(clearTimeout);
      pending.clear();
      useVocabStore.getState().clearSession();
    };
  }, []);

  const enterPhase2 = useCallback(
    (cards: FeedingCardPreview[]) => {
      for (const card of cards) if (!typingRecords.current.has(card.card_id)) typingRecords.current.set(card.card_id, { ...DEFAULT_TYPING });
      const shuffled = shuffle(cards, random);
      if (shuffled[0]) preloadCardMedia(shuffled[0]);
      setP2Cards(shuffled);
      setP2Index(0);
      setPhase('phase2_mcq');
    },
    [random],
  );

  // Starts once, on a session the back end resolved.
  useEffect(() => {
    if (started.current || !sessionId || !isGradableSession({ feedingSessionId: sessionId, dueCards })) return;
    started.current = true;
    const first = dueCards.slice(0, BATCH_SIZE);
    setBatch(first);
    if (!useSettingsStore.getState().typingEnabled || first.some((card) => card.pinyin)) enterPhase2(first);
    else setPhase('phase1_typing');
  }, [dueCards, sessionId, enterPhase2]);

  // Typing switched off during phase 1 moves on to the choices.
  const typingWas = useRef(typingEnabled);
  useEffect(() => {
    const switchedOff = typingWas.current && !typingEnabled;
    typingWas.current = typingEnabled;
    if (switchedOff && started.current && phase === 'phase1_typing') enterPhase2(batch);
  }, [typingEnabled, phase, batch, enterPhase2]);

  useEffect(() => {
    if (emptyFoodMessage) onEmpty(emptyFoodMessage);
  }, [emptyFoodMessage, onEmpty]);

  // A question left open while its word is edited or deleted would be graded against the old word.
  const asking = Boolean(sessionId) && phase !== 'summary' && !submittingFinal && !phase2Result;
  const replace = useSessionCheck(asking ? sessionId : null, trigger, onReplaced);

  const nextPhase1 = () => {
    answer.reset();
    if (p1Index + 1 < batch.length) setP1Index(p1Index + 1);
    else enterPhase2(batch);
  };

  const p1Card = phase === 'phase1_typing' ? batch[p1Index] : undefined;
  const answer = useTypingAnswer<Phase1Result>({ word: p1Card?.word ?? '', shakeMs: SHAKE_MS, random });
  const { wrongAttempts, usedHint, result: phase1Result } = answer;

  const onTypingSubmit = () => {
    if (!p1Card || phase1Result) return;
    if (answer.isRight()) {
      typingRecords.current.set(p1Card.card_id, { usedHint, skipped: false, wrongAttempts });
      answer.setResult({ card: p1Card, status: classifyResult({ wrongAttempts, usedHint }) });
      return;
    }
    const wrong = answer.countMiss();
    answer.shakeAndClear();
    if (wrong >= 3) answer.showLetter();
  };

  const onRevealHint = () => {
    if (p1Card) answer.showHint();
  };

  const onSkip = () => {
    if (!p1Card) return;
    typingRecords.current.set(p1Card.card_id, { usedHint, skipped: true, wrongAttempts });
    nextPhase1();
  };

  const onMastered = async (cardId: number) => {
    try {
      await markCardMastered(cardId);
    } catch (error) {
      console.error('mark_card_mastered failed', error);
      if (mounted.current) setLastError(errorText(error, catalogueFor(useSettingsStore.getState().language), [], 'vocabSaveFailed'));
      return;
    }
    if (!mounted.current) return;
    setLastError(null);
    setMasteredCount((n) => n + 1);
    nextPhase1();
  };

  const reportReply = (reply: SubmitFeedingReviewResponse, rating: Rating) => {
    applyGradedPetState(reply.pet_state);
    if (reply.duplicate) return;
    capture('card_reviewed', {
      rating,
      source: 'batch_quiz',
      reward_applied: reply.reward_applied,
      reward_capped: reply.reward_capped,
    });
    playRewardAnimation(reply);
  };

  const logSubmitError = (kind: string, card: FeedingCardPreview, error: unknown) => {
    const { code, message } = parseIpcError(error);
    logFrontend(`[SUBMIT] ERR(${kind}) item=${card.session_item_id} code=${code} msg=${message}`);
    return code;
  };

  /** Sends the grade of a phase-2 answer at once; null when the card is not to be graded. */
  const submitEager = async (card: FeedingCardPreview, mcq: McqRecord): Promise<EagerOutcome> => {
    const typing = typingRecords.current.get(card.card_id);
    if (!typing) return { graded: null };
    const rating = computeRating(typing, mcq);
    try {
      const reply = await withTimeout(submitFeedingReview(card.session_item_id, rating, mcq.elapsedMs > 0 ? mcq.elapsedMs : null));
      tally.add(card.session_item_id);
      if (mounted.current) reportReply(reply, rating);
      return { graded: reply };
    } catch (error) {
      return { refused: logSubmitError('eager', card, error) };
    }
  };

  /**
   * Shows a phase-2 answer judged only once the back end kept its grade. A question about a word
   * since changed is asked anew; any other refusal is told and the question stays open.
   */
  const gradeAndShow = async (card: FeedingCardPreview, mcq: McqRecord, status: ResultStatus) => {
    setGrading(true);
    const outcome = await submitEager(card, mcq);
    if (!mounted.current) return;
    setGrading(false);
    if ('graded' in outcome) {
      setLastError(null);
      setPhase2Result({ card, status, scheduledDays: outcome.graded?.scheduled_days ?? null });
      return;
    }
    const texts = catalogueFor(useSettingsStore.getState().language);
    if (OUTDATED_QUESTION.has(outcome.refused)) {
      replace('refused');
    } else if (outcome.refused === DISK_FULL) {
      setFeedback({});
      setLastError(texts.diskFull);
    } else if (outcome.refused === 'SessionExpired') {
      setSessionExpired(true);
      setLastError(texts.feedTimeout);
    } else {
      setFeedback({});
      setLastError(t(texts.quizSaveFailed, { n: 1 }));
    }
  };

  const p2Card = phase === 'phase2_mcq' ? p2Cards[p2Index] : undefined;
  const p2Key = p2Card ? `${p2Index}:${p2Card.card_id}` : '';

  const nextPhase2 = (cards = p2Cards) => {
    setPhase2Result(null);
    setFeedback({});
    const next = cards[p2Index + 1];
    if (next) {
      preloadCardMedia(next);
      setP2Index(p2Index + 1);
    } else void submitFinal();
  };

  // Loads the options of each phase-2 card as it comes up.
  useEffect(() => {
    if (!p2Card) return;
    const ticket = ++optionsFor.current;
    mcqWrong.current = 0;
    setOptions([]);
    setFeedback({});
    setLoadingDistractors(true);
    void (async () => {
      let distractors: string[] = [];
      try {
        distractors = (await withTimeout(getDistractors(p2Card.card_id, 3), DISTRACTOR_LIMIT_MS)).map((d) => d.meaning);
      } catch {
        distractors = [];
      }
      if (!mounted.current || ticket !== optionsFor.current) return;
      setLoadingDistractors(false);
      const built = buildOptions(p2Card.meaning, distractors, random);
      if (built.length < 2) {
        mcqRecords.current.set(p2Card.card_id, SKIPPED_MCQ);
        void submitEager(p2Card, SKIPPED_MCQ);
        nextPhase2();
        return;
      }
      setOptions(built);
      appearedAt.current = Date.now();
    })();
    // Keyed by the card's place in the list: a drilled card comes up again at a new place.
  }, [p2Key]);

  const onMcqSelect = (option: string) => {
    if (!p2Card || loadingDistractors || submittingFinal || grading || phase2Result || feedback[option]) return;
    if (option === p2Card.meaning) {
      const wrongCount = mcqWrong.current;
      const record = { wrongCount, correctOnFirst: wrongCount === 0, elapsedMs: Date.now() - appearedAt.current, skippedMcq: false };
      mcqRecords.current.set(p2Card.card_id, record);
      void gradeAndShow(p2Card, record, wrongCount === 0 ? 'clean' : 'hinted');
      return;
    }
    mcqWrong.current += 1;
    const wrongCount = mcqWrong.current;
    mcqRecords.current.set(p2Card.card_id, { wrongCount, correctOnFirst: false, elapsedMs: 0, skippedMcq: false });
    setFeedback({ [option]: 'wrong', [p2Card.meaning]: 'correct' });
    later(() => {
      setFeedback({});
      appearedAt.current = Date.now();
      if (wrongCount < 2) return;
      const record = { wrongCount: 2, correctOnFirst: false, elapsedMs: 0, skippedMcq: false };
      mcqRecords.current.set(p2Card.card_id, record);
      void gradeAndShow(p2Card, record, 'revealed');
    }, WRONG_MARK_MS);
  };

  const onContinueAfterResult = () => {
    const result = phase2Result;
    if (!result) return;
    const id = result.card.card_id;
    const rounds = drillRounds.current.get(id) ?? 0;
    let cards = p2Cards;
    if (shouldRequeue(result.status, rounds)) {
      drillRounds.current.set(id, rounds + 1);
      mcqRecords.current.delete(id);
      cards = [...p2Cards, result.card];
      setP2Cards(cards);
    }
    nextPhase2(cards);
  };

  const submitFinal = async () => {
    setSubmittingFinal(true);
    const texts = () => catalogueFor(useSettingsStore.getState().language);
    let reviewed = 0;
    let failed = 0;
    let diskFull = false;
    for (const card of batch) {
      const typing = typingRecords.current.get(card.card_id);
      const mcq = mcqRecords.current.get(card.card_id);
      if (!typing || !mcq) continue;
      const rating = computeRating(typing, mcq);
      try {
        const reply = await withTimeout(submitFeedingReview(card.session_item_id, rating, null));
        if (!mounted.current) return;
        reportReply(reply, rating);
        reviewed += 1;
      } catch (error) {
        if (!mounted.current) return;
        const code = logSubmitError('final', card, error);
        if (code === 'SessionExpired') {
          setSessionExpired(true);
          setLastError(texts().feedTimeout);
          setSubmittingFinal(false);
          return;
        }
        diskFull ||= code === DISK_FULL;
        failed += 1;
      }
    }
    if (failed > 0 && reviewed === 0) {
      setSubmitFailed(true);
      setLastError(diskFull ? texts().diskFull : texts().feedChoked);
      setSubmittingFinal(false);
      return;
    }
    setSubmittingFinal(false);
    setTotalReviewed(tally.storedBefore() + reviewed);
    setFailedSaves(failed);
    setPhase('summary');
    const props = { reviewed_count: reviewed, total_cards: batch.length };
    capture('quiz_completed', props);
    if (!storageGet(STORAGE_KEYS.firstSessionDone)) {
      capture('first_session_completed', props);
      storageSet(STORAGE_KEYS.firstSessionDone, '1');
    }
    void getMyVocabCounts('learning')
      .then((vocab) => mounted.current && setNewCardsTodayCount(vocab.new_cards_today))
      .catch(() => undefined);
    void (async () => {
      try {
        const card = (await getRandomDueCard()) ?? (await getRandomActiveCard());
        if (!mounted.current) return;
        if (card) preloadCardMedia(card);
        usePetStore.getState().setActiveWord(card);
      } catch (error) {
        console.error('next card after the quiz failed', error);
      }
    })();
    later(() => {
      onClose();
      useVocabStore.getState().clearSession();
    }, SUMMARY_MS);
  };

  return {
    phase,
    started: started.current,
    batch,
    p1Card,
    p1Index,
    input: answer.input,
    onTypingInput: answer.setInput,
    wrongAttempts,
    inputShake: answer.shake,
    revealed: answer.revealed,
    usedHint,
    phase1Result,
    continuePhase1: nextPhase1,
    p2Cards,
    p2Card,
    p2Index,
    options,
    feedback,
    loadingDistractors,
    phase2Result,
    isLoading,
    lastError: lastError ?? storeError,
    sessionExpired,
    submitFailed,
    submittingFinal,
    grading,
    replacedBy,
    totalReviewed,
    failedSaves,
    masteredCount,
    newCardsTodayCount,
    sessionType,
    onTypingSubmit,
    onRevealHint,
    onSkip,
    onMastered,
    onMcqSelect,
    onContinueAfterResult,
  };
}

export type BatchQuiz = ReturnType<typeof useBatchQuizSession>;

/**
 * While `sessionId` is being answered, asks the back end again after every word change: it resumes
 * the same session while each open question still matches its word, and gives it up otherwise.
 * Returns what ends the run for a new one.
 */
function useSessionCheck(sessionId: string | null, trigger: string, onReplaced: (why: ReplacedWhy) => void): (why: ReplacedWhy) => void {
  const replaced = useRef(onReplaced);
  replaced.current = onReplaced;
  const replace = useCallback((why: ReplacedWhy) => {
    // Cleared first, so that the quiz drawn next never starts on the session given up.
    useVocabStore.getState().clearSession();
    replaced.current(why);
  }, []);
  useEffect(() => {
    if (!sessionId) return;
    return listenUntilStopped('pet://vocab-updated', () => {
      resolveFeedingSession(trigger)
        .then((reply) => {
          if ('session_id' in reply && reply.session_id === sessionId) return;
          replace('changed');
        })
        .catch((error: unknown) => console.error('resolve_feeding_session failed', error));
    });
  }, [sessionId, trigger, replace]);
  return replace;
}
