import { useCallback, useEffect, useRef, useState } from 'react';
import { listDeckVocab } from '../ipc/commands';
import type { DeckWordsPage } from '../ipc/records';
import { PAGE_SIZE, vocabListChanged } from './vocabRules';

const EMPTY: DeckWordsPage = { cards: [], matched: 0, total: 0 };

/**
 * The page of the open deck's words that the table shows, read from the back end for that deck,
 * search and page alone, and read again after each change made here. When the page becomes visible
 * again the fresh page replaces the shown one only if a row's id, due date or review count moved.
 * With no deck open it holds and reads nothing.
 */
export function useDeckWords(deckId: number | null, search: string, page: number) {
  const [words, setWords] = useState<DeckWordsPage>(EMPTY);
  const [loading, setLoading] = useState(true);
  // Only the answer to the latest read is shown; an earlier one that arrives late is dropped.
  const latest = useRef(0);

  const read = useCallback(
    async (keepUnchanged: boolean) => {
      if (deckId === null) return;
      const asked = ++latest.current;
      try {
        const fresh = await listDeckVocab(deckId, search.trim(), page * PAGE_SIZE, PAGE_SIZE);
        if (asked !== latest.current) return;
        setWords((shown) =>
          keepUnchanged && shown.matched === fresh.matched && !vocabListChanged(shown.cards, fresh.cards) ? shown : fresh,
        );
      } catch (error) {
        console.error('list_deck_vocab failed', error);
      } finally {
        if (asked === latest.current) setLoading(false);
      }
    },
    [deckId, search, page],
  );
  const reload = useCallback(() => read(false), [read]);

  useEffect(() => {
    void reload();
    const onVisible = () => {
      if (document.visibilityState === 'visible') void read(true);
    };
    document.addEventListener('visibilitychange', onVisible);
    return () => document.removeEventListener('visibilitychange', onVisible);
  }, [reload, read]);

  useEffect(() => {
    if (deckId !== null) return;
    latest.current++;
    setWords(EMPTY);
    setLoading(true);
  }, [deckId]);

  /** Takes a deleted card off the shown page without reading it again. */
  const removeCard = useCallback(
    (cardId: number) =>
      setWords((shown) =>
        shown.cards.some((card) => card.id === cardId)
          ? { cards: shown.cards.filter((card) => card.id !== cardId), matched: shown.matched - 1, total: shown.total - 1 }
          : shown,
      ),
    [],
  );

  return { words, loading, reload, removeCard };
}
