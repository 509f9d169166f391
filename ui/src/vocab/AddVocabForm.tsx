import { useState, type FormEvent } from 'react';
import type { Catalogue } from '../i18n/catalogue';
import { isChinese } from '../decks/deckRules';
import type { DeckInfo } from '../ipc/records';
import { POS_KEYS, posLabel } from '../quiz/posLabel';
import { useSettingsStore } from '../stores/settingsStore';
import { Button } from '../widgets/Button';
import { IMPORT_DECK_ID } from './vocabRules';

export interface NewWord {
  deckId: number;
  word: string;
  meaning: string;
  example: string | null;
  phonBr: string | null;
  phonNAm: string | null;
  pos: string | null;
  pinyin: string | null;
}

/** What has been typed so far; the page keeps it, so a dialog closed by a click beside it loses nothing. */
export interface AddVocabDraft {
  word: string;
  meaning: string;
  example: string;
  phonBr: string;
  phonNAm: string;
  pos: string;
  pinyin: string;
}

export const EMPTY_DRAFT: AddVocabDraft = { word: '', meaning: '', example: '', phonBr: '', phonNAm: '', pos: '', pinyin: '' };

export interface AddVocabFormProps {
  draft: AddVocabDraft;
  setDraft: (update: (draft: AddVocabDraft) => AddVocabDraft) => void;
  /** Resolves with an error text to show, or null when the word was added. */
  onAdd: (word: NewWord) => Promise<string | null>;
  onCancel: () => void;
  T: Catalogue;
  customDecks: readonly DeckInfo[];
  /** The deck whose words are shown: a word added there stays there. */
  openDeck: DeckInfo | null;
}

const orNull = (text: string) => text.trim() || null;

export function AddVocabForm({ draft, setDraft, onAdd, onCancel, T, customDecks, openDeck }: AddVocabFormProps) {
  const language = useSettingsStore((state) => state.language);
  const { word, meaning, example, phonBr, phonNAm, pos, pinyin } = draft;
  const set = (name: keyof AddVocabDraft) => (event: { target: { value: string } }) =>
    setDraft((current) => ({ ...current, [name]: event.target.value }));
  const [advanced, setAdvanced] = useState(Boolean(phonBr || phonNAm || pos));
  const [chosenDeckId, setDeckId] = useState(customDecks[0]?.id ?? IMPORT_DECK_ID);
  const deckId = openDeck?.id ?? chosenDeckId;
  const chinese = openDeck !== null && isChinese(openDeck.level);
  const [sending, setSending] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const blank = !word.trim() || !meaning.trim();

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (blank || sending) return;
    setSending(true);
    setError(null);
    const failure = await onAdd({
      deckId,
      word: word.trim(),
      meaning: meaning.trim(),
      example: orNull(example),
      phonBr: orNull(phonBr),
      phonNAm: orNull(phonNAm),
      pos: pos || null,
      pinyin: chinese ? orNull(pinyin) : null,
    });
    setSending(false);
    if (failure) setError(failure);
  };

  return (
    <form className="add-word-form" onSubmit={submit}>
      <input className="vocab-input" placeholder={T.vocabWordPlaceholder} aria-label={T.vocabWordPlaceholder} value={word} onChange={set('word')} autoFocus />
      {chinese && (
        <input className="vocab-input" placeholder={T.vocabPinyin} aria-label={T.vocabPinyin} value={pinyin} onChange={set('pinyin')} />
      )}
      <input className="vocab-input" placeholder={T.vocabMeaningPlaceholder} aria-label={T.vocabMeaningPlaceholder} value={meaning} onChange={set('meaning')} />
      <input className="vocab-input" placeholder={T.vocabExamplePlaceholder} aria-label={T.vocabExamplePlaceholder} value={example} onChange={set('example')} />
      <p className="add-word-form__hint">{T.vocabAddFormNoMediaHint}</p>
      <button type="button" className="link-button" aria-expanded={advanced} onClick={() => setAdvanced(!advanced)}>
        {T.vocabAdvanced}
      </button>
      {advanced && (
        <div className="add-word-form__advanced">
          <input className="vocab-input vocab-input--mono" placeholder={T.vocabPhonBr} aria-label={T.vocabPhonBr} value={phonBr} onChange={set('phonBr')} />
          <input className="vocab-input vocab-input--mono" placeholder={T.vocabPhonNAm} aria-label={T.vocabPhonNAm} value={phonNAm} onChange={set('phonNAm')} />
          <select className="vocab-input" aria-label={T.vocabPos} value={pos} onChange={set('pos')}>
            <option value="">…</option>
            {Object.keys(POS_KEYS).map((key) => (
              <option key={key} value={key}>
                {posLabel(key, language)}
              </option>
            ))}
          </select>
        </div>
      )}
      {openDeck === null && customDecks.length > 1 && (
        <select className="vocab-input" aria-label={T.vocabTabDecks} value={deckId} onChange={(e) => setDeckId(Number(e.target.value))}>
          {customDecks.map((deck) => (
            <option key={deck.id} value={deck.id}>
              {deck.name}
            </option>
          ))}
        </select>
      )}
      {error && <p className="vocab-message vocab-message--error">{error}</p>}
      <div className="add-word-form__buttons">
        <Button type="button" variant="secondary" onClick={onCancel}>
          {T.vocabCancel}
        </Button>
        <Button type="submit" disabled={blank || sending}>
          {sending ? T.vocabSaving : T.vocabSave}
        </Button>
      </div>
    </form>
  );
}
