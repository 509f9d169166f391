// The open deck's words: search, paging, study status and the row actions.
import { m } from 'motion/react';
import { useDeferredValue, useEffect, useMemo, useState, type Dispatch, type SetStateAction } from 'react';
import { capture } from '../analytics/analytics';
import { t, useT } from '../i18n/catalogue';
import type { VocabCard } from '../ipc/records';
import { useSettingsStore } from '../stores/settingsStore';
import { Button } from '../widgets/Button';
import { CuteIcon } from '../widgets/CuteIcon';
import { CuteInput } from '../widgets/CuteInput';
import { useWordActions } from './useWordActions';
import { filterVocab, MIN_REPORTED_QUERY, pageCount, PAGE_SIZE } from './vocabRules';
import { WordTableRow } from './WordTableRow';

export interface WordTableProps {
  deckId: number;
  editable: boolean;
  cards: VocabCard[];
  setCards: Dispatch<SetStateAction<VocabCard[]>>;
  reload: () => Promise<void>;
  onAddWord: () => void;
}

export function WordTable({ deckId, editable, cards, setCards, reload, onAddWord }: WordTableProps) {
  const T = useT();
  const language = useSettingsStore((state) => state.language);
  const [query, setQuery] = useState('');
  const deferredQuery = useDeferredValue(query);
  const [page, setPage] = useState(0);
  const actions = useWordActions(setCards, reload);
  const now = useMemo(() => Date.now(), [cards]);

  const shown = useMemo(() => {
    const inDeck = cards.filter((card) => card.deck_id === deckId);
    return deferredQuery.trim() ? filterVocab(inDeck, deferredQuery) : inDeck;
  }, [cards, deckId, deferredQuery]);
  const pages = pageCount(shown.length);
  const current = Math.min(page, pages - 1);
  const rows = shown.slice(current * PAGE_SIZE, (current + 1) * PAGE_SIZE);

  useEffect(() => {
    setPage(0);
    const length = deferredQuery.trim().length;
    if (length >= MIN_REPORTED_QUERY) capture('vocab_searched', { query_length: length });
  }, [deferredQuery]);

  return (
    <div className="word-table">
      <CuteInput
        icon="search"
        placeholder={T.vocabSearchInDeck}
        aria-label={T.vocabSearchInDeck}
        value={query}
        onChange={(event) => setQuery(event.target.value)}
      />
      {rows.length === 0 ? (
        query.trim() ? (
          <p className="word-table__empty">{T.vocabNoMatches}</p>
        ) : (
          <div className="word-table__empty">
            <m.span animate={{ y: [0, -8, 0] }} transition={{ duration: 1.6, repeat: Infinity }}>
              <CuteIcon name="vocab" size={40} />
            </m.span>
            <div className="word-table__empty-title">{T.vocabNoWordsTitle}</div>
            <div>{T.vocabNoWordsDesc}</div>
            <Button size="sm" icon="add" onClick={onAddWord}>
              {T.vocabAddWord.replace(/^\+ /, '')}
            </Button>
          </div>
        )
      ) : (
        <table className="word-table__table">
          <thead>
            <tr>
              <th>{T.vocabColWord}</th>
              <th className="word-row__narrow">{T.vocabColPhon}</th>
              <th className="word-row__narrow">{T.vocabColPos}</th>
              <th>{T.vocabColMeaning}</th>
              <th>{T.vocabColDue}</th>
              <th>{T.vocabColReps}</th>
              <th />
            </tr>
          </thead>
          <tbody>
            {rows.map((card, index) => (
              <WordTableRow
                key={card.id}
                card={card}
                index={index}
                T={T}
                language={language}
                editable={editable}
                editing={actions.editingId === card.id}
                editSaving={actions.editingId === card.id && actions.editSaving}
                editError={actions.editingId === card.id ? actions.editError : null}
                confirmingDelete={actions.deleteId === card.id}
                enrolling={actions.enrollingId === card.id}
                studyError={actions.studyErrorId === card.id}
                now={now}
                onEdit={actions.onEdit}
                onSaveEdit={actions.onSaveEdit}
                onCancelEdit={actions.onCancelEdit}
                onAskDelete={actions.onAskDelete}
                onDelete={actions.onDelete}
                onStudy={actions.onStudy}
              />
            ))}
          </tbody>
        </table>
      )}
      <div className="word-table__footer">
        <span>{t(T.vocabCount, { filtered: shown.length, total: cards.length })}</span>
        {pages > 1 && (
          <span className="word-table__pages">
            <button type="button" className="vocab-action" aria-label="Previous page" disabled={current === 0} onClick={() => setPage(current - 1)}>
              <CuteIcon name="chevron-left" size={12} />
            </button>
            {`${current + 1} / ${pages}`}
            <button type="button" className="vocab-action" aria-label="Next page" disabled={current === pages - 1} onClick={() => setPage(current + 1)}>
              <CuteIcon name="chevron-right" size={12} />
            </button>
          </span>
        )}
      </div>
    </div>
  );
}
