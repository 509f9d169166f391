// The learner's own cards: the learning list with the daily cap, or the mastered list.
import { AnimatePresence, m } from 'motion/react';
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { VOCAB_ENROLLED_EVENT } from '../events/eventMap';
import { subscription, useSubscriptions } from '../events/useSubscriptions';
import { useVocabStore } from '../feeding/vocabStore';
import { useT, type Catalogue } from '../i18n/catalogue';
import { useFormatNumber } from '../i18n/numbers';
import { getNewWordPromptInfo, unmarkCardMastered } from '../ipc/commands';
import type { MyVocabCard } from '../ipc/records';
import { reportWriteFailure } from '../stores/writeFailureStore';
import { Button } from '../widgets/Button';
import { CuteInput } from '../widgets/CuteInput';
import { SettingRow } from '../widgets/layout';
import { PinyinDisplay } from '../quiz/PinyinDisplay';
import { WindowedList, type WindowedListHandle } from '../widgets/WindowedList';
import { cardAt, indexOfCard } from './myVocabRuns';
import { CAP_MAX, CAP_MIN, useNewCardCap } from './useNewCardCap';
import { useMyVocabPages, type MyVocabListing } from './useMyVocabPages';
import { formatNextDue, isCapBlocked, myListRowAt, myListRowCount, myListRowOfCard, nextDueTier, wordsCount } from './vocabRules';

export const STUDY_LESS_NOTICE_MS = 3000;
/** Every row of the learner's lists, headings too, is this high: the list draws only those in view. */
export const MY_VOCAB_ROW_HEIGHT = 60;

export function MyVocabPanel({ list }: { list: 'learning' | 'mastered' }) {
  const T = useT();
  const [query, setQuery] = useState('');
  const [studyLess, setStudyLess] = useState(false);
  const { cap, load: loadCap, move: moveCap } = useNewCardCap();
  const noticeTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  const { listing, reload, need } = useMyVocabPages(list, query);
  const load = useCallback(() => {
    reload();
    loadCap();
  }, [reload, loadCap]);

  useEffect(() => loadCap(), [loadCap]);
  useEffect(() => {
    window.addEventListener(VOCAB_ENROLLED_EVENT, load);
    return () => window.removeEventListener(VOCAB_ENROLLED_EVENT, load);
  }, [load]);
  // A card reviewed anywhere (the pet's pop-up, a quiz) or edited moves in the list.
  const reloadRef = useRef(reload);
  reloadRef.current = reload;
  useSubscriptions(() => [subscription('pet://state-changed', () => reloadRef.current()), subscription('pet://vocab-updated', () => reloadRef.current())]);
  useEffect(() => () => clearTimeout(noticeTimer.current), []);

  const pickNew = async () => {
    let [today, limit] = [0, cap];
    try {
      [today, limit] = await getNewWordPromptInfo();
    } catch {
      // the slider's cap stands in for the stored one
    }
    if (today >= limit) {
      setStudyLess(true);
      clearTimeout(noticeTimer.current);
      noticeTimer.current = setTimeout(() => setStudyLess(false), STUDY_LESS_NOTICE_MS);
      return;
    }
    useVocabStore.getState().openNewWordSelection();
  };

  const relearn = async (card: MyVocabCard) => {
    try {
      await unmarkCardMastered(card.id);
    } catch (error) {
      reportWriteFailure(error, 'unmark_card_mastered');
    }
    load();
  };

  return (
    <div className="my-vocab">
      {list === 'learning' && (
        <SettingRow label={T.dashboardNewPerDay} description={T.dashboardNewPerDayDesc}>
          <input
            type="range"
            min={CAP_MIN}
            max={CAP_MAX}
            step={1}
            value={cap}
            aria-label={T.dashboardNewPerDay}
            onChange={(event) => moveCap(Number(event.target.value))}
          />
          <span className="my-vocab__cap">{wordsCount(T, cap)}</span>
        </SettingRow>
      )}
      <CuteInput
        icon="search"
        placeholder={T.myVocabSearchPlaceholder}
        aria-label={T.myVocabSearchPlaceholder}
        value={query}
        onChange={(event) => setQuery(event.target.value)}
      />
      {listing === null ? (
        <p className="my-vocab__loading">{T.myVocabLoading}</p>
      ) : listing.matched === 0 ? (
        <p className="my-vocab__empty">{query.trim() !== '' ? T.myVocabNoMatch : list === 'learning' ? T.myVocabEmptyStudying : T.myVocabEmptyKnown}</p>
      ) : (
        <MyVocabList key={query} T={T} list={list} listing={listing} cap={cap} need={need} onUnmaster={(card) => void relearn(card)} />
      )}
      <div className="my-vocab__footer">
        <Button icon="seedling" onClick={() => void pickNew()}>
          {T.myVocabPickNew}
        </Button>
        <AnimatePresence>
          {studyLess && (
            <m.p className="vocab-message vocab-message--success" role="status" initial={{ opacity: 0 }} animate={{ opacity: 1 }} exit={{ opacity: 0 }}>
              {T.myVocabStudyLess}
            </m.p>
          )}
        </AnimatePresence>
      </div>
    </div>
  );
}

/** The rows of the list, the learning list's due cards under one heading and the rest under another. */
function MyVocabList({
  T,
  list,
  listing,
  cap,
  need,
  onUnmaster,
}: {
  T: Catalogue;
  list: 'learning' | 'mastered';
  listing: MyVocabListing;
  cap: number;
  need: (first: number, last: number) => void;
  onUnmaster: (card: MyVocabCard) => void;
}) {
  const grouped = list === 'learning';
  const { due, matched } = listing;
  const box = useRef<WindowedListHandle>(null);
  const formatNumber = useFormatNumber();
  // A heading takes a row: the cards of rows first..last lie within first-2..last. A fresh read
  // (a new generation) asks again for the rows in view.
  const onRange = useCallback(
    (first: number, last: number) => need(Math.max(0, first - 2), last),
    [need, listing.generation],
  );
  usePlaceKept(box, listing, grouped);
  const relearnRow = (index: number) => {
    const row = myListRowAt(grouped, due, index);
    const card = typeof row === 'number' ? cardAt(listing.runs, row) : undefined;
    if (card) onUnmaster(card);
  };
  const renderRow = (index: number) => {
    const row = myListRowAt(grouped, due, index);
    if (row === 'due') return <h3 className="my-vocab__heading">{`${T.myVocabDueSection} (${formatNumber(due)})`}</h3>;
    if (row === 'upcoming') return <h3 className="my-vocab__heading">{T.myVocabUpcomingSection}</h3>;
    const card = cardAt(listing.runs, row);
    if (!card) return <div className="my-vocab__row" aria-busy="true" />;
    if (!grouped) return <VocabRow card={card} T={T} showDue={false} isCapBlocked={false} onUnmaster={() => onUnmaster(card)} />;
    const upcoming = row >= due;
    return <VocabRow card={card} T={T} showDue={upcoming} isCapBlocked={upcoming && isCapBlocked(card, listing.newCardsToday, cap)} />;
  };
  return (
    <WindowedList
      ref={box}
      className="my-vocab__list"
      label={grouped ? T.vocabTabLearning : T.vocabTabMastered}
      count={myListRowCount(grouped, matched, due)}
      rowHeight={MY_VOCAB_ROW_HEIGHT}
      renderRow={renderRow}
      isOption={(index) => typeof myListRowAt(grouped, due, index) === 'number'}
      onActivate={grouped ? undefined : relearnRow}
      onRange={onRange}
    />
  );
}

/**
 * Keeps the user's place when the list is read afresh: of the cards in view before, the one that
 * moved least stays where it was on the screen (a reviewed card may have gone far away).
 */
function usePlaceKept(box: React.RefObject<WindowedListHandle | null>, listing: MyVocabListing, grouped: boolean) {
  const before = useRef(listing);
  useLayoutEffect(() => {
    const [old, handle] = [before.current, box.current];
    before.current = listing;
    if (!handle || old.generation === listing.generation) return;
    const [first, last] = handle.visibleRows();
    let shift: number | undefined;
    for (let row = first; row < last; row++) {
      const index = myListRowAt(grouped, old.due, row);
      const card = typeof index === 'number' ? cardAt(old.runs, index) : undefined;
      const now = card && indexOfCard(listing.runs, card.id);
      if (now === undefined) continue;
      const moved = myListRowOfCard(grouped, listing.due, listing.matched, now) - row;
      if (shift === undefined || Math.abs(moved) < Math.abs(shift)) shift = moved;
    }
    if (shift) handle.shift(shift);
  }, [box, listing, grouped]);
}

export function VocabRow({
  card,
  T,
  showDue,
  isCapBlocked: blocked,
  onUnmaster,
}: {
  card: MyVocabCard;
  T: Catalogue;
  showDue: boolean;
  isCapBlocked: boolean;
  onUnmaster?: () => void;
}) {
  const now = Date.now();
  const due = Date.parse(card.due_date);
  return (
    <div className="my-vocab__row" data-card-id={card.id}>
      <div className="my-vocab__texts">
        <div className="my-vocab__word">
          {card.word}
          {card.pinyin && <PinyinDisplay pinyin={card.pinyin} tone_marks={card.tone_marks} className="my-vocab__pinyin" />}
        </div>
        <div className="my-vocab__meaning">{card.meaning}</div>
      </div>
      {showDue && (
        <span className={`schedule-badge schedule-badge--${nextDueTier(due, blocked, now)}`}>
          <span aria-hidden="true">🛡️</span> {formatNextDue(T, due, blocked, now)}
        </span>
      )}
      {onUnmaster && (
        <Button variant="secondary" size="sm" tabIndex={-1} onClick={onUnmaster}>
          {T.myVocabRelearn}
        </Button>
      )}
    </div>
  );
}
