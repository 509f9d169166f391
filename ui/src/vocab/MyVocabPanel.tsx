// The learner's own cards: the learning list with the daily cap, or the mastered list.
import { AnimatePresence, m } from 'motion/react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { VOCAB_ENROLLED_EVENT } from '../events/eventMap';
import { useVocabStore } from '../feeding/vocabStore';
import { useT, type Catalogue } from '../i18n/catalogue';
import { getNewWordPromptInfo, unmarkCardMastered } from '../ipc/commands';
import type { MyVocabCard } from '../ipc/records';
import { Button } from '../widgets/Button';
import { CuteInput } from '../widgets/CuteInput';
import { SettingRow } from '../widgets/layout';
import { WindowedList } from '../widgets/WindowedList';
import { CAP_MAX, CAP_MIN, useNewCardCap } from './useNewCardCap';
import { cardAt, useMyVocabPages, type MyVocabListing } from './useMyVocabPages';
import { formatNextDue, isCapBlocked, myListRowAt, myListRowCount, nextDueTier, wordsCount } from './vocabRules';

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
      console.error('unmark_card_mastered failed', error);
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
        <p className="my-vocab__empty">{list === 'learning' ? T.myVocabEmptyStudying : T.myVocabEmptyKnown}</p>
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
  // A heading takes a row: the cards of rows first..last lie within first-2..last. A fresh read
  // (a new generation) asks again for the rows in view.
  const onRange = useCallback(
    (first: number, last: number) => need(Math.max(0, first - 2), last),
    [need, listing.generation],
  );
  const renderRow = (index: number) => {
    const row = myListRowAt(grouped, due, index);
    if (row === 'due') return <h3 className="my-vocab__heading">{`${T.myVocabDueSection} (${due})`}</h3>;
    if (row === 'upcoming') return <h3 className="my-vocab__heading">{T.myVocabUpcomingSection}</h3>;
    const card = cardAt(listing, row);
    if (!card) return <div className="my-vocab__row" aria-busy="true" />;
    if (!grouped) return <VocabRow card={card} T={T} showDue={false} isCapBlocked={false} onUnmaster={() => onUnmaster(card)} />;
    const upcoming = row >= due;
    return <VocabRow card={card} T={T} showDue={upcoming} isCapBlocked={upcoming && isCapBlocked(card, listing.newCardsToday, cap)} />;
  };
  const rowKey = (index: number) => {
    const row = myListRowAt(grouped, due, index);
    return typeof row === 'number' ? (cardAt(listing, row)?.id ?? `pending ${row}`) : row;
  };
  return (
    <WindowedList
      className="my-vocab__list"
      count={myListRowCount(grouped, matched, due)}
      rowHeight={MY_VOCAB_ROW_HEIGHT}
      renderRow={renderRow}
      rowKey={rowKey}
      onRange={onRange}
    />
  );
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
    <div className="my-vocab__row">
      <div className="my-vocab__texts">
        <div className="my-vocab__word">{card.word}</div>
        <div className="my-vocab__meaning">{card.meaning}</div>
      </div>
      {showDue && (
        <span className={`schedule-badge schedule-badge--${nextDueTier(due, blocked, now)}`}>
          <span aria-hidden="true">🛡️</span> {formatNextDue(T, due, blocked, now)}
        </span>
      )}
      {onUnmaster && (
        <Button variant="secondary" size="sm" onClick={onUnmaster}>
          {T.myVocabRelearn}
        </Button>
      )}
    </div>
  );
}
