// The open deck's words: search, paging, study status and the row actions.
import { m } from 'motion/react';
import { useCallback, useEffect, useMemo, useRef } from 'react';
import { t, useT } from '../i18n/catalogue';
import { formatNumber } from '../i18n/numbers';
import type { DeckWordsPage } from '../ipc/records';
import type { VocabCard } from '../ipc/records';
import { useSettingsStore } from '../stores/settingsStore';
import { Button } from '../widgets/Button';
import { CuteIcon } from '../widgets/CuteIcon';
import { CuteInput } from '../widgets/CuteInput';
import { focusIsLost } from '../widgets/focusLost';
import { focusableIn } from '../widgets/useDialogFocus';
import { useWordActions } from './useWordActions';
import { pageCount } from './vocabRules';
import { WordTableRow } from './WordTableRow';

export interface WordTableProps {
  editable: boolean;
  /** The shown page of the open deck, as the back end answered for the search and page below. */
  words: DeckWordsPage;
  query: string;
  onQueryChange: (query: string) => void;
  page: number;
  onPageChange: (page: number) => void;
  removeCard: (cardId: number) => void;
  reload: () => Promise<void>;
  onAddWord: () => void;
}

export function WordTable({ editable, words, query, onQueryChange, page, onPageChange, removeCard, reload, onAddWord }: WordTableProps) {
  const T = useT();
  const language = useSettingsStore((state) => state.language);
  const actions = useWordActions(removeCard, reload);
  const rows = words.cards;
  const now = useMemo(() => Date.now(), [rows]);
  const { table, onDelete } = useDeleteFocus(rows, actions.onDelete);
  const pages = pageCount(words.matched);
  const current = Math.min(page, pages - 1);

  return (
    <div className="word-table" ref={table}>
      <CuteInput
        icon="search"
        placeholder={T.vocabSearchInDeck}
        aria-label={T.vocabSearchInDeck}
        value={query}
        onChange={(event) => onQueryChange(event.target.value)}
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
                studyError={actions.studyError?.cardId === card.id ? actions.studyError.text : null}
                now={now}
                onEdit={actions.onEdit}
                onSaveEdit={actions.onSaveEdit}
                onCancelEdit={actions.onCancelEdit}
                onAskDelete={actions.onAskDelete}
                onDelete={onDelete}
                onStudy={actions.onStudy}
              />
            ))}
          </tbody>
        </table>
      )}
      <div className="word-table__footer">
        <span>{t(T.vocabCount, { filtered: words.matched, total: words.total })}</span>
        {pages > 1 && (
          <span className="word-table__pages">
            <button type="button" className="vocab-action" aria-label={T.vocabPrevPage} disabled={current === 0} onClick={() => onPageChange(current - 1)}>
              <CuteIcon name="chevron-left" size={12} />
            </button>
            {`${formatNumber(current + 1, language)} / ${formatNumber(pages, language)}`}
            <button type="button" className="vocab-action" aria-label={T.vocabNextPage} disabled={current === pages - 1} onClick={() => onPageChange(current + 1)}>
              <CuteIcon name="chevron-right" size={12} />
            </button>
          </span>
        )}
      </div>
    </div>
  );
}

/**
 * Deletes a row and, once it is gone, gives the focus to the row that took its place (else the
 * one before it, else the search field), unless the user has put the focus somewhere meanwhile.
 */
function useDeleteFocus(rows: readonly VocabCard[], remove: (card: VocabCard) => Promise<void>) {
  const table = useRef<HTMLDivElement>(null);
  const removed = useRef<{ id: number; at: number } | null>(null);
  useEffect(() => {
    const pending = removed.current;
    if (!pending || rows.some((card) => card.id === pending.id)) return;
    removed.current = null;
    if (!focusIsLost() || !table.current) return;
    const rowsLeft = table.current.querySelectorAll<HTMLElement>('.word-row[data-card-id]');
    const row = rowsLeft[Math.min(pending.at, rowsLeft.length - 1)];
    (row ? focusableIn(row)[0] : table.current.querySelector<HTMLElement>('input'))?.focus();
  }, [rows]);
  const onDelete = useCallback(
    async (card: VocabCard) => {
      removed.current = { id: card.id, at: rows.indexOf(card) };
      await remove(card);
    },
    [rows, remove],
  );
  return { table, onDelete };
}
