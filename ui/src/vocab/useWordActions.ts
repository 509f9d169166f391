// Edit, delete and study of the word table's rows.
import { useCallback, useState } from 'react';
import { capture, captureException } from '../analytics/analytics';
import { broadcast } from '../events/bridge';
import { requestFeedNow } from '../events/broadcast';
import { useT } from '../i18n/catalogue';
import { deleteVocab, enrollWordsForLearning, updateVocab } from '../ipc/commands';
import { errorText } from '../ipc/errorText';
import type { VocabCard } from '../ipc/records';
import { usePetStore } from '../stores/petStore';
import { reportWriteFailure } from '../stores/writeFailureStore';
import { WORD_SAVE_ERRORS } from './vocabRules';
import type { EditFields } from './WordTableRow';

export function useWordActions(removeCard: (cardId: number) => void, reload: () => Promise<void>) {
  const T = useT();
  const [editingId, setEditingId] = useState<number | null>(null);
  const [editSaving, setEditSaving] = useState(false);
  const [editError, setEditError] = useState<string | null>(null);
  const [deleteId, setDeleteId] = useState<number | null>(null);
  const [enrollingId, setEnrollingId] = useState<number | null>(null);
  const [studyError, setStudyError] = useState<{ cardId: number; text: string } | null>(null);

  const onEdit = useCallback((card: VocabCard) => {
    setDeleteId(null);
    setEditError(null);
    setEditingId(card.id);
  }, []);
  const onCancelEdit = useCallback(() => setEditingId(null), []);

  const onSaveEdit = useCallback(
    async (card: VocabCard, fields: EditFields) => {
      const word = fields.word.trim();
      const meaning = fields.meaning.trim();
      if (!word || !meaning) {
        setEditError(T.vocabMeaningPlaceholder);
        return;
      }
      setEditSaving(true);
      try {
        await updateVocab(card.id, word, meaning, fields.example.trim() || null);
        await reload();
        setEditingId(null);
        broadcast('pet://vocab-updated', {});
        capture('vocab_edited', { card_id: card.id });
      } catch (error) {
        setEditError(errorText(error, T, WORD_SAVE_ERRORS, 'vocabSaveFailed'));
      } finally {
        setEditSaving(false);
      }
    },
    [T, reload],
  );

  const onAskDelete = useCallback((card: VocabCard | null) => setDeleteId(card?.id ?? null), []);

  const onDelete = useCallback(
    async (card: VocabCard) => {
      try {
        await deleteVocab(card.id);
        removeCard(card.id);
        setDeleteId(null);
        broadcast('pet://vocab-updated', {});
        capture('vocab_deleted', { card_id: card.id });
      } catch (error) {
        reportWriteFailure(error, 'delete_vocab');
        captureException(error, { where: 'vocab_delete' });
      }
    },
    [removeCard],
  );

  const onStudy = useCallback(
    async (card: VocabCard) => {
      setEnrollingId(card.id);
      setStudyError(null);
      try {
        await enrollWordsForLearning([card.id]);
        if (usePetStore.getState().isPromptingNewWords) usePetStore.getState().setIsPromptingNewWords(false);
        requestFeedNow([card.id]);
        capture('study_word_from_list', { card_id: card.id });
        await reload();
      } catch (error) {
        captureException(error, { where: 'study_word_from_list' });
        setStudyError({ cardId: card.id, text: errorText(error, T, [], 'vocabStudyFailed') });
      } finally {
        setEnrollingId(null);
      }
    },
    [T, reload],
  );

  return { editingId, editSaving, editError, deleteId, enrollingId, studyError, onEdit, onCancelEdit, onSaveEdit, onAskDelete, onDelete, onStudy };
}
