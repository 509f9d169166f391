import { memo, useEffect, useRef, useState, type ReactNode } from 'react';
import type { Catalogue } from '../i18n/catalogue';
import { formatNumber } from '../i18n/numbers';
import type { VocabCard } from '../ipc/records';
import { PinyinDisplay } from '../quiz/PinyinDisplay';
import { posLabel } from '../quiz/posLabel';
import { ReviewScheduleBadge } from '../quiz/ReviewScheduleBadge';
import type { Language } from '../stores/settingsStore';
import { CuteIcon } from '../widgets/CuteIcon';
import { useDialogFocus } from '../widgets/useDialogFocus';
import { daysUntil, deriveStudyStatus } from './vocabRules';

export interface EditFields {
  word: string;
  meaning: string;
  example: string;
}

export interface WordTableRowProps {
  card: VocabCard;
  index: number;
  T: Catalogue;
  language: Language;
  editable: boolean;
  editing: boolean;
  editSaving: boolean;
  editError: string | null;
  confirmingDelete: boolean;
  enrolling: boolean;
  /** Why studying this word could not start, or null. */
  studyError: string | null;
  now: number;
  onEdit: (card: VocabCard) => void;
  onSaveEdit: (card: VocabCard, fields: EditFields) => void;
  onCancelEdit: () => void;
  onAskDelete: (card: VocabCard | null) => void;
  onDelete: (card: VocabCard) => void;
  onStudy: (card: VocabCard) => void;
}

function DueCell({ card, T, now }: { card: VocabCard; T: Catalogue; now: number }) {
  const status = deriveStudyStatus(card);
  if (status === 'new') return <span className="vocab-status">{T.vocabStatusNew}</span>;
  if (status === 'mastered') return <span className="vocab-status vocab-status--mastered">{T.vocabStatusMastered}</span>;
  return <ReviewScheduleBadge days={daysUntil(card.due_date, now)} />;
}

/** A question inside the row: its answer takes the focus, Escape closes it. */
function InlineConfirm({ T, children, onCancel }: { T: Catalogue; children: ReactNode; onCancel: () => void }) {
  const box = useRef<HTMLSpanElement>(null);
  useDialogFocus(box, true, onCancel, { trap: false });
  return (
    <span ref={box} className="word-row__confirm">
      {children}
      <button type="button" className="vocab-action" aria-label={T.close} onClick={onCancel}>
        <CuteIcon name="close" size={12} />
      </button>
    </span>
  );
}

function EditCells({ card, T, saving, error, onSave, onCancel }: {
  card: VocabCard;
  T: Catalogue;
  saving: boolean;
  error: string | null;
  onSave: (fields: EditFields) => void;
  onCancel: () => void;
}) {
  const [fields, setFields] = useState<EditFields>({ word: card.word, meaning: card.meaning, example: card.example ?? '' });
  const form = useRef<HTMLFormElement>(null);
  useDialogFocus(form, true, onCancel, { trap: false });
  const field = (name: keyof EditFields, placeholder: string) => (
    <input
      className="vocab-input"
      aria-label={placeholder}
      placeholder={placeholder}
      value={fields[name]}
      onChange={(event) => setFields({ ...fields, [name]: event.target.value })}
    />
  );
  return (
    <td colSpan={7}>
      <form
        ref={form}
        className="word-edit"
        onSubmit={(event) => {
          event.preventDefault();
          if (!saving) onSave(fields);
        }}
      >
        {field('word', T.vocabColWord)}
        {field('meaning', T.vocabEditMeaningPlaceholder)}
        {field('example', T.vocabEditExamplePlaceholder)}
        <button type="submit" className="vocab-action vocab-action--primary" disabled={saving}>
          {saving ? '…' : T.vocabSave}
        </button>
        <button type="button" className="vocab-action" onClick={onCancel}>
          {T.vocabCancel}
        </button>
      </form>
      {error && <p className="vocab-message vocab-message--error">{error}</p>}
    </td>
  );
}

/**
 * When the row's edit or one of its questions closes, the button that opened it is drawn anew;
 * the focus goes back to it unless the user has put it elsewhere.
 */
function useFocusReturn(open: string | null) {
  const buttons = useRef<Record<string, HTMLButtonElement | null>>({});
  const last = useRef(open);
  useEffect(() => {
    const closed = last.current;
    last.current = open;
    if (!closed || open) return;
    const active = document.activeElement;
    if (!active || active === document.body) buttons.current[closed]?.focus();
  }, [open]);
  return (name: string) => (button: HTMLButtonElement | null) => {
    buttons.current[name] = button;
  };
}

export const WordTableRow = memo(function WordTableRow(props: WordTableRowProps) {
  const { card, index, T, language, editable, editing, confirmingDelete, enrolling, studyError, now } = props;
  const [confirmingRestudy, setConfirmingRestudy] = useState(false);
  const isNew = deriveStudyStatus(card) === 'new';
  const zebra = index % 2 === 0 ? 'word-row--even' : 'word-row--odd';
  const opener = useFocusReturn(editing ? 'edit' : confirmingDelete ? 'delete' : confirmingRestudy ? 'study' : null);

  if (editing) {
    return (
      <tr className={`word-row ${zebra}`}>
        <EditCells
          card={card}
          T={T}
          saving={props.editSaving}
          error={props.editError}
          onSave={(fields) => props.onSaveEdit(card, fields)}
          onCancel={props.onCancelEdit}
        />
      </tr>
    );
  }

  const study = () => {
    setConfirmingRestudy(false);
    props.onStudy(card);
  };

  return (
    <tr className={`word-row ${zebra}`} data-card-id={card.id}>
      <td className="word-row__word">
        {card.word}
        {card.pinyin && <PinyinDisplay pinyin={card.pinyin} tone_marks={card.tone_marks} className="word-row__pinyin" />}
      </td>
      <td className="word-row__narrow word-row__mono">{card.phon_br || card.phon_n_am || '—'}</td>
      <td className="word-row__narrow">{card.pos ? posLabel(card.pos, language) : '—'}</td>
      <td className="word-row__meaning">{card.meaning}</td>
      <td>
        <DueCell card={card} T={T} now={now} />
      </td>
      <td>{formatNumber(card.reps, language)}</td>
      <td className="word-row__actions">
        {confirmingRestudy ? (
          <InlineConfirm T={T} onCancel={() => setConfirmingRestudy(false)}>
            {T.vocabStudyAgainConfirm}
            <button type="button" className="vocab-action vocab-action--primary" onClick={study}>
              {T.vocabStudyAgainYes}
            </button>
          </InlineConfirm>
        ) : (
          <button
            ref={opener('study')}
            type="button"
            className={`vocab-action ${isNew ? 'vocab-action--primary' : ''}`.trim()}
            disabled={enrolling}
            onClick={() => (isNew ? props.onStudy(card) : setConfirmingRestudy(true))}
          >
            {enrolling ? '…' : isNew ? T.vocabStudyThis : T.vocabStudyAgain}
          </button>
        )}
        {editable &&
          (confirmingDelete ? (
            <InlineConfirm T={T} onCancel={() => props.onAskDelete(null)}>
              <button type="button" className="vocab-action vocab-action--danger" onClick={() => props.onDelete(card)}>
                {T.vocabConfirm}
              </button>
            </InlineConfirm>
          ) : (
            <span className="word-row__hover">
              <button
                ref={opener('edit')}
                type="button"
                className="vocab-action"
                title={T.vocabColWord}
                aria-label={T.vocabColWord}
                onClick={() => props.onEdit(card)}
              >
                <CuteIcon name="edit" size={14} />
              </button>
              <button
                ref={opener('delete')}
                type="button"
                className="vocab-action"
                title={T.vocabDelete}
                aria-label={T.vocabDelete}
                onClick={() => props.onAskDelete(card)}
              >
                <CuteIcon name="trash" size={14} />
              </button>
            </span>
          ))}
        {studyError !== null && <p className="vocab-message vocab-message--error">{studyError}</p>}
      </td>
    </tr>
  );
});
