import { memo, useState } from 'react';
import type { Catalogue } from '../i18n/catalogue';
import type { VocabCard } from '../ipc/records';
import { posLabel } from '../quiz/posLabel';
import { ReviewScheduleBadge } from '../quiz/ReviewScheduleBadge';
import type { Language } from '../stores/settingsStore';
import { CuteIcon } from '../widgets/CuteIcon';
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
  studyError: boolean;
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

function EditCells({ card, T, saving, error, onSave, onCancel }: {
  card: VocabCard;
  T: Catalogue;
  saving: boolean;
  error: string | null;
  onSave: (fields: EditFields) => void;
  onCancel: () => void;
}) {
  const [fields, setFields] = useState<EditFields>({ word: card.word, meaning: card.meaning, example: card.example ?? '' });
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
      <div className="word-edit">
        {field('word', T.vocabColWord)}
        {field('meaning', T.vocabEditMeaningPlaceholder)}
        {field('example', T.vocabEditExamplePlaceholder)}
        <button type="button" className="vocab-action vocab-action--primary" disabled={saving} onClick={() => onSave(fields)}>
          {saving ? '…' : T.vocabSave}
        </button>
        <button type="button" className="vocab-action" onClick={onCancel}>
          {T.vocabCancel}
        </button>
      </div>
      {error && <p className="vocab-message vocab-message--error">{error}</p>}
    </td>
  );
}

export const WordTableRow = memo(function WordTableRow(props: WordTableRowProps) {
  const { card, index, T, language, editable, editing, confirmingDelete, enrolling, studyError, now } = props;
  const [confirmingRestudy, setConfirmingRestudy] = useState(false);
  const isNew = deriveStudyStatus(card) === 'new';
  const zebra = index % 2 === 0 ? 'word-row--even' : 'word-row--odd';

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
      <td className="word-row__word">{card.word}</td>
      <td className="word-row__narrow word-row__mono">{card.phon_br || card.phon_n_am || '—'}</td>
      <td className="word-row__narrow">{card.pos ? posLabel(card.pos, language) : '—'}</td>
      <td className="word-row__meaning">{card.meaning}</td>
      <td>
        <DueCell card={card} T={T} now={now} />
      </td>
      <td>{card.reps}</td>
      <td className="word-row__actions">
        {confirmingRestudy ? (
          <span className="word-row__confirm">
            {T.vocabStudyAgainConfirm}
            <button type="button" className="vocab-action vocab-action--primary" onClick={study}>
              {T.vocabStudyAgainYes}
            </button>
            <button type="button" className="vocab-action" aria-label="Close" onClick={() => setConfirmingRestudy(false)}>
              <CuteIcon name="close" size={12} />
            </button>
          </span>
        ) : (
          <button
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
            <span className="word-row__confirm">
              <button type="button" className="vocab-action vocab-action--danger" onClick={() => props.onDelete(card)}>
                {T.vocabConfirm}
              </button>
              <button type="button" className="vocab-action" aria-label="Close" onClick={() => props.onAskDelete(null)}>
                <CuteIcon name="close" size={12} />
              </button>
            </span>
          ) : (
            <span className="word-row__hover">
              <button type="button" className="vocab-action" title={T.vocabColWord} aria-label={T.vocabColWord} onClick={() => props.onEdit(card)}>
                <CuteIcon name="edit" size={14} />
              </button>
              <button type="button" className="vocab-action" title="Delete" aria-label="Delete" onClick={() => props.onAskDelete(card)}>
                <CuteIcon name="trash" size={14} />
              </button>
            </span>
          ))}
        {studyError && <p className="vocab-message vocab-message--error">{T.vocabStudyFailed}</p>}
      </td>
    </tr>
  );
});
