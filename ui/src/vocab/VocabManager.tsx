// The decks tab: the deck list, or one deck's words, with adding, importing and the template.
import { useCallback, useDeferredValue, useEffect, useRef, useState } from 'react';
import { capture } from '../analytics/analytics';
import { broadcast } from '../events/bridge';
import { useT } from '../i18n/catalogue';
import { addVocab } from '../ipc/commands';
import { errorText } from '../ipc/errorText';
import type { DeckInfo } from '../ipc/records';
import { DeckSelector } from '../decks/DeckSelector';
import { deckDisplayName, type DeckSection, type StudyLang } from '../decks/deckRules';
import { celebrateNewAchievements } from '../quiz/rewards';
import { Button } from '../widgets/Button';
import { CuteInput } from '../widgets/CuteInput';
import { CuteToast } from '../widgets/CuteToast';
import { MascotReaction } from '../widgets/MascotReaction';
import { ModalShell } from '../widgets/ModalShell';
import { AddVocabForm, EMPTY_DRAFT, type NewWord } from './AddVocabForm';
import { MoreActionsMenu } from './MoreActionsMenu';
import { useVocabFiles } from './useVocabFiles';
import { useDeckWords } from './useDeckWords';
import type { VocabAction } from './VocabPage';
import { IMPORT_ACCEPT, MIN_REPORTED_QUERY, pageCount, WORD_SAVE_ERRORS, wordsCount } from './vocabRules';
import { WordTable } from './WordTable';

export interface VocabManagerProps {
  action: VocabAction | null;
  /** Told once a request has been acted on, so a manager created again does not repeat it. */
  onActionHandled: (nonce: number) => void;
  lang: StudyLang;
}

export function VocabManager({ action, onActionHandled, lang }: VocabManagerProps) {
  const T = useT();
  const [openDeck, setOpenDeck] = useState<DeckInfo | null>(null);
  const [wordQuery, setWordQuery] = useState('');
  const search = useDeferredValue(wordQuery);
  const [page, setPage] = useState(0);
  const { words, loading, reload, removeCard } = useDeckWords(openDeck?.id ?? null, search, page);
  const files = useVocabFiles(reload);
  const [customDecks, setCustomDecks] = useState<DeckInfo[]>([]);
  const [deckQuery, setDeckQuery] = useState('');
  const [adding, setAdding] = useState(false);
  const [draft, setDraft] = useState(EMPTY_DRAFT);
  const [wordAdded, setWordAdded] = useState(false);
  const picker = useRef<HTMLInputElement>(null);

  const sections: DeckSection[] =
    lang === 'zh'
      ? [{ group: 'chinese', heading: T.vocabGroupChinese }]
      : [
          { group: 'oxford', heading: T.vocabGroupOxford },
          { group: 'topic', heading: T.vocabGroupTopics },
          { group: 'toeic', heading: T.vocabGroupToeic },
          { group: 'mine', heading: T.vocabGroupMine },
        ];

  // The request stays pending until it is acted on: a manager that goes before its turn comes leaves
  // it to the next one.
  useEffect(() => {
    if (!action) return;
    if (action.action === 'add_word') {
      const timer = setTimeout(() => {
        onActionHandled(action.nonce);
        setAdding(true);
      }, 0);
      return () => clearTimeout(timer);
    }
    onActionHandled(action.nonce);
    if (action.action === 'import_csv') picker.current?.click();
  }, [action, onActionHandled]);

  useEffect(() => {
    setPage(0);
    const length = search.trim().length;
    if (length >= MIN_REPORTED_QUERY) capture('vocab_searched', { query_length: length });
  }, [search]);

  // A delete can empty the last page: show the page before it.
  const lastPage = pageCount(words.matched) - 1;
  useEffect(() => {
    if (!loading && page > lastPage) setPage(lastPage);
  }, [loading, page, lastPage]);

  const viewDeck = useCallback((deck: DeckInfo | null) => {
    setOpenDeck(deck);
    setWordQuery('');
    setPage(0);
  }, []);

  const onDecksLoaded = useCallback((decks: DeckInfo[]) => setCustomDecks(decks.filter((deck) => !deck.is_builtin)), []);
  const onActiveDecksChange = useCallback(() => undefined, []);

  const add = async (word: NewWord): Promise<string | null> => {
    try {
      await addVocab(word);
      void reload();
      setDraft(EMPTY_DRAFT);
      setAdding(false);
      broadcast('pet://vocab-updated', {});
      capture('vocab_added', { deck_id: word.deckId, has_example: word.example !== null });
      setWordAdded(true);
      void celebrateNewAchievements();
      return null;
    } catch (error) {
      return errorText(error, T, WORD_SAVE_ERRORS, 'vocabAddFailed');
    }
  };

  const showAddAndMore = openDeck !== null || lang === 'en';

  return (
    <div className="vocab-manager">
      <div className="vocab-manager__bar">
        {openDeck ? (
          <div className="vocab-manager__crumbs">
            <button type="button" className="link-button" onClick={() => viewDeck(null)}>
              {T.vocabTabDecks}
            </button>
            <span aria-hidden="true">›</span>
            <strong>{deckDisplayName(openDeck)}</strong>
            <span className="vocab-manager__count">
              {loading ? '' : wordsCount(T, words.total)}
            </span>
          </div>
        ) : (
          <CuteInput
            icon="search"
            className="vocab-manager__search"
            placeholder={T.vocabSearchDecks}
            aria-label={T.vocabSearchDecks}
            value={deckQuery}
            onChange={(event) => setDeckQuery(event.target.value)}
          />
        )}
        {showAddAndMore && (
          <div className="vocab-manager__actions">
            <Button size="sm" icon="add" onClick={() => setAdding(true)}>
              {T.vocabAddWord.replace(/^\+ /, '')}
            </Button>
            <MoreActionsMenu T={T} importing={files.importing} onImport={() => picker.current?.click()} onTemplate={() => void files.saveTemplate()} />
          </div>
        )}
      </div>
      <input
        ref={picker}
        type="file"
        hidden
        accept={IMPORT_ACCEPT}
        data-testid="vocab-file-picker"
        onChange={(event) => {
          const input = event.currentTarget;
          const file = input.files?.[0];
          if (file) void files.importFile(file).finally(() => (input.value = ''));
        }}
      />
      {files.message && <p className={`vocab-message vocab-message--${files.message.kind}`}>{files.message.text}</p>}
      {openDeck ? (
        loading ? (
          <p className="vocab-manager__loading">{T.vocabLoading}</p>
        ) : (
          <WordTable
            editable={!openDeck.is_builtin}
            words={words}
            query={wordQuery}
            onQueryChange={setWordQuery}
            page={page}
            onPageChange={setPage}
            removeCard={removeCard}
            reload={reload}
            onAddWord={() => setAdding(true)}
          />
        )
      ) : (
        <div data-tour="deck-selector">
          <DeckSelector
            sections={sections}
            query={deckQuery}
            ctaVariant="button"
            onActiveDecksChange={onActiveDecksChange}
            onDecksLoaded={onDecksLoaded}
            onViewDeck={viewDeck}
          />
        </div>
      )}
      <ModalShell open={adding} onClose={() => setAdding(false)} className="add-word-dialog">
        <div className="add-word-dialog__head">
          <MascotReaction emotion="idle" size={64} />
          <h3>{T.vocabAddFormTitle}</h3>
        </div>
        <AddVocabForm
          draft={draft} setDraft={setDraft} T={T} customDecks={customDecks} openDeck={openDeck} onAdd={add}
          onCancel={() => {
            setDraft(EMPTY_DRAFT);
            setAdding(false);
          }}
        />
      </ModalShell>
      <CuteToast
        show={wordAdded || files.templateSaved}
        message={wordAdded ? T.vocabWordAdded : T.vocabTemplateDownloaded}
        icon={<MascotReaction emotion="happy" size={128} />}
        onDismiss={() => {
          setWordAdded(false);
          files.dismissTemplateSaved();
        }}
      />
    </div>
  );
}
