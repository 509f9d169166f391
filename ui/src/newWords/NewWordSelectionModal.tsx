// Today's new words: throw out the known ones, then enrol the rest and feed the pet with them.
import { AnimatePresence, m } from 'motion/react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { capture } from '../analytics/analytics';
import { requestFeedNow } from '../events/broadcast';
import { VOCAB_ENROLLED_EVENT } from '../events/eventMap';
import { useVocabStore } from '../feeding/vocabStore';
import { t, useT } from '../i18n/catalogue';
import { errorText } from '../ipc/errorText';
import { enrollWordsForLearning, getNewWordPromptInfo, getUnlearnedWords, markCardMastered } from '../ipc/commands';
import type { UnlearnedCardPreview } from '../ipc/records';
import { utcDate } from '../pet/cycle';
import { STORAGE_KEYS, storageSet } from '../storage/localStorage';
import { PinyinDisplay } from '../quiz/PinyinDisplay';
import { usePetStore } from '../stores/petStore';
import { useSettingsStore } from '../stores/settingsStore';
import { CuteIcon } from '../widgets/CuteIcon';
import { focusIsLost } from '../widgets/focusLost';
import { focusFirstIn, useDialogFocus } from '../widgets/useDialogFocus';

export const MAX_NEW_WORDS = 5;
const FALLBACK_PROMPT_INFO: [number, number] = [0, 10];

interface Entry {
  card: UnlearnedCardPreview;
  decision: 'learn' | 'known' | null;
}

type Load = 'loading' | 'ready' | 'failed';

function snoozeToday(): void {
  storageSet(STORAGE_KEYS.newWordSnoozedUntil, utcDate(Date.now()));
  usePetStore.getState().setIsPromptingNewWords(false);
}

const announceEnrolled = () => window.dispatchEvent(new CustomEvent(VOCAB_ENROLLED_EVENT));
const close = () => useVocabStore.getState().closeNewWordSelection();

export function NewWordSelectionModal() {
  const T = useT();
  const [entries, setEntries] = useState<Entry[]>([]);
  const [load, setLoad] = useState<Load>('loading');
  const [allDone, setAllDone] = useState(false);
  const [busy, setBusy] = useState(false);
  const [actionError, setActionError] = useState<string | null>(null);
  const dialog = useRef<HTMLDivElement>(null);
  useDialogFocus(dialog, true, close);

  const fetchWords = useCallback(async (isCurrent: () => boolean) => {
    setLoad('loading');
    let [today, cap] = FALLBACK_PROMPT_INFO;
    try {
      [today, cap] = await getNewWordPromptInfo();
    } catch {
      // the fallback offers up to five words
    }
    try {
      const cards = await getUnlearnedWords(Math.min(MAX_NEW_WORDS, Math.max(0, cap - today)), []);
      if (!isCurrent()) return;
      if (cards.length === 0) setAllDone(true);
      setEntries(cards.map((card) => ({ card, decision: 'learn' })));
      setLoad('ready');
    } catch (error) {
      console.error('get_unlearned_words failed', error);
      if (isCurrent()) setLoad('failed');
    }
  }, []);

  useEffect(() => {
    let current = true;
    void fetchWords(() => current);
    return () => {
      current = false;
    };
  }, [fetchWords]);

  const visible = entries.filter((entry) => entry.decision !== 'known');

  // "Known" takes its row away: the focus goes to the row now in its place, else the last row,
  // else the dialog's first control.
  const knownButtons = useRef(new Map<number, HTMLButtonElement>());
  const known = useRef<{ at: number; from: Element | null } | null>(null);
  useEffect(() => {
    const pending = known.current;
    known.current = null;
    // The pressed button may linger while its row slides out; the focus must not leave with it.
    if (!pending || (!focusIsLost() && document.activeElement !== pending.from)) return;
    const entry = visible[Math.min(pending.at, visible.length - 1)];
    const button = entry && knownButtons.current.get(entry.card.card_id);
    if (button) button.focus();
    else if (dialog.current) focusFirstIn(dialog.current);
  }, [entries]);

  const markKnown = async (cardId: number) => {
    capture('new_word_marked_known', { card_id: cardId });
    const at = visible.findIndex((entry) => entry.card.card_id === cardId);
    const from = document.activeElement;
    setActionError(null);
    try {
      await markCardMastered(cardId);
    } catch (error) {
      console.error('mark_card_mastered failed', error);
      setActionError(errorText(error, T, [], 'vocabSaveFailed'));
      return;
    }
    try {
      const shown = entries.map((entry) => entry.card.card_id);
      const [replacement] = await getUnlearnedWords(1, shown);
      announceEnrolled();
      if (!replacement) setAllDone(true);
      known.current = { at, from };
      setEntries((list) =>
        list.map((entry) =>
          entry.card.card_id !== cardId ? entry : replacement ? { card: replacement, decision: null } : { ...entry, decision: 'known' },
        ),
      );
    } catch (error) {
      console.error('the word after a known one failed', error);
    }
  };

  const start = async () => {
    if (visible.length === 0 || busy) return;
    const ids = visible.map((entry) => entry.card.card_id);
    setBusy(true);
    setActionError(null);
    capture('new_words_enrolled', { count: ids.length });
    try {
      await enrollWordsForLearning(ids);
      snoozeToday();
      announceEnrolled();
      requestFeedNow(ids);
      close();
    } catch (error) {
      console.error('Failed to enroll words:', error);
      setActionError(errorText(error, T, [], 'vocabStudyFailed'));
    } finally {
      setBusy(false);
    }
  };

  const skip = () => {
    capture('new_words_snoozed');
    snoozeToday();
    const mode = useSettingsStore.getState().petMode;
    if (mode === 'mode2' || mode === 'mode3') usePetStore.getState().setPetPhase('exiting');
    close();
  };

  let startLabel = T.newWordPickAtLeastOne;
  if (busy) startLabel = T.newWordPreparing;
  else if (visible.length > 0) startLabel = t(T.newWordStartN, { n: visible.length, s: visible.length === 1 ? '' : 's' });

  return (
    <m.div
      ref={dialog}
      className="new-words"
      role="dialog"
      aria-modal="true"
      aria-label={T.newWordTitle}
      data-interactive=""
      initial={{ opacity: 0, scale: 0.8 }}
      animate={{ opacity: 1, scale: 1 }}
      exit={{ opacity: 0, scale: 0.8 }}
      transition={{ type: 'spring', damping: 20, stiffness: 300 }}
    >
      <button type="button" className="new-words__close" aria-label={T.close} onClick={close}>
        <CuteIcon name="close" size={16} />
      </button>
      <h2 className="new-words__title">{T.newWordTitle}</h2>
      {load === 'loading' && <p className="new-words__note">{T.newWordLoading}</p>}
      {load === 'failed' && (
        <div className="new-words__note" role="alert">
          {T.newWordLoadFailed}{' '}
          <button type="button" className="link-button" onClick={() => void fetchWords(() => true)}>
            {T.newWordRetry}
          </button>
        </div>
      )}
      {load === 'ready' && allDone && visible.length === 0 && (
        <p className="new-words__note">
          {T.newWordAllDone}
          <br />
          {T.newWordActivateMore}
        </p>
      )}
      <ul className="new-words__list">
        <AnimatePresence initial={false}>
          {visible.map((entry) => (
            <m.li
              key={entry.card.card_id}
              className="new-words__entry"
              initial={{ opacity: 0, x: 8 }}
              animate={{ opacity: 1, x: 0 }}
              exit={{ opacity: 0, x: -8 }}
            >
              <div className="new-words__text">
                <div className="new-words__word">{entry.card.word}</div>
                {entry.card.pinyin && <PinyinDisplay pinyin={entry.card.pinyin} tone_marks={null} className="new-words__pinyin" />}
                <div className="new-words__meaning">{entry.card.meaning}</div>
              </div>
              <button
                ref={(button) => {
                  if (button) knownButtons.current.set(entry.card.card_id, button);
                  else knownButtons.current.delete(entry.card.card_id);
                }}
                type="button"
                className="new-words__known"
                onClick={() => void markKnown(entry.card.card_id)}
              >
                {T.newWordKnown}
              </button>
            </m.li>
          ))}
        </AnimatePresence>
      </ul>
      {actionError !== null && (
        <p className="vocab-message vocab-message--error" role="alert">
          {actionError}
        </p>
      )}
      <div className="new-words__buttons">
        <button type="button" className="btn btn--secondary btn--md" disabled={busy} onClick={skip}>
          {T.newWordSkipClass}
        </button>
        <button type="button" className="btn btn--primary btn--md" disabled={busy || visible.length === 0} onClick={() => void start()}>
          {startLabel}
        </button>
      </div>
    </m.div>
  );
}
