// The learner's own cards: the learning list with the daily cap, or the mastered list.
import { AnimatePresence, m } from 'motion/react';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { VOCAB_ENROLLED_EVENT } from '../events/eventMap';
import { useVocabStore } from '../feeding/vocabStore';
import { useT, type Catalogue } from '../i18n/catalogue';
import { getMyVocab, getNewWordPromptInfo, unmarkCardMastered } from '../ipc/commands';
import type { MyVocabCard, MyVocabStats } from '../ipc/records';
import { Button } from '../widgets/Button';
import { CuteInput } from '../widgets/CuteInput';
import { SettingRow } from '../widgets/layout';
import { CAP_MAX, CAP_MIN, useNewCardCap } from './useNewCardCap';
import { filterVocab, formatNextDue, groupLearningCards, isCapBlocked, nextDueTier, wordsCount } from './vocabRules';

export const STUDY_LESS_NOTICE_MS = 3000;

export function MyVocabPanel({ list }: { list: 'learning' | 'mastered' }) {
  const T = useT();
  const [stats, setStats] = useState<MyVocabStats | null>(null);
  const [query, setQuery] = useState('');
  const [studyLess, setStudyLess] = useState(false);
  const { cap, load: loadCap, move: moveCap } = useNewCardCap();
  const noticeTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  const load = useCallback(() => {
    getMyVocab()
      .then(setStats)
      .catch((error: unknown) => console.error('get_my_vocab failed', error));
    loadCap();
  }, [loadCap]);

  useEffect(() => {
    load();
    window.addEventListener(VOCAB_ENROLLED_EVENT, load);
    return () => {
      window.removeEventListener(VOCAB_ENROLLED_EVENT, load);
      clearTimeout(noticeTimer.current);
    };
  }, [load]);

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

  const cards = stats ? (list === 'learning' ? stats.learning_cards : stats.mastered_cards) : [];
  const kept = useMemo(() => filterVocab(cards, query), [cards, query]);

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
      {stats === null ? (
        <p className="my-vocab__loading">{T.myVocabLoading}</p>
      ) : kept.length === 0 ? (
        <p className="my-vocab__empty">{list === 'learning' ? T.myVocabEmptyStudying : T.myVocabEmptyKnown}</p>
      ) : list === 'learning' ? (
        <LearningList T={T} cards={kept} newToday={stats.new_cards_today} cap={cap} />
      ) : (
        <ul className="my-vocab__list">
          {kept.map((card) => (
            <VocabRow key={card.id} card={card} T={T} showDue={false} isCapBlocked={false} onUnmaster={() => void relearn(card)} />
          ))}
        </ul>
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

function LearningList({ T, cards, newToday, cap }: { T: Catalogue; cards: MyVocabCard[]; newToday: number; cap: number }) {
  const { due, upcoming } = groupLearningCards(cards, Date.now());
  return (
    <>
      {due.length > 0 && (
        <section>
          <h3 className="my-vocab__heading">{`${T.myVocabDueSection} (${due.length})`}</h3>
          <ul className="my-vocab__list">
            {due.map((card) => (
              <VocabRow key={card.id} card={card} T={T} showDue={false} isCapBlocked={false} />
            ))}
          </ul>
        </section>
      )}
      {upcoming.length > 0 && (
        <section>
          <h3 className="my-vocab__heading">{T.myVocabUpcomingSection}</h3>
          <ul className="my-vocab__list">
            {upcoming.map((card) => (
              <VocabRow key={card.id} card={card} T={T} showDue isCapBlocked={isCapBlocked(card, newToday, cap)} />
            ))}
          </ul>
        </section>
      )}
    </>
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
    <li className="my-vocab__row">
      <div>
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
    </li>
  );
}
