import { useCallback, useEffect, useRef, useState } from 'react';
import { listAllVocab } from '../ipc/commands';
import type { VocabCard } from '../ipc/records';
import { vocabListChanged } from './vocabRules';

/**
 * Every card, read while `active` (a deck's words are shown) and after each change made here; when the
 * page becomes visible again the fresh list replaces the shown one only if a row's id, due date or review
 * count moved. Inactive, it holds and reads nothing: the whole list is megabytes that the deck list never shows.
 */
export function useVocabList(active: boolean) {
  const [cards, setCards] = useState<VocabCard[]>([]);
  const [loading, setLoading] = useState(true);
  const reading = useRef(false);

  const read = useCallback(async (keepUnchanged: boolean) => {
    if (!reading.current) return;
    try {
      const fresh = await listAllVocab();
      if (!reading.current) return;
      setCards((shown) => (keepUnchanged && !vocabListChanged(shown, fresh) ? shown : fresh));
    } catch (error) {
      console.error('list_all_vocab failed', error);
    }
  }, []);
  const reload = useCallback(() => read(false), [read]);

  useEffect(() => {
    if (!active) return;
    reading.current = true;
    void reload().finally(() => reading.current && setLoading(false));
    const onVisible = () => {
      if (document.visibilityState === 'visible') void read(true);
    };
    document.addEventListener('visibilitychange', onVisible);
    return () => {
      reading.current = false;
      document.removeEventListener('visibilitychange', onVisible);
      setCards([]);
      setLoading(true);
    };
  }, [active, reload, read]);

  return { cards, setCards, loading, reload };
}
