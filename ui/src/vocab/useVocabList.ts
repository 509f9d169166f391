import { useCallback, useEffect, useRef, useState } from 'react';
import { listAllVocab } from '../ipc/commands';
import type { VocabCard } from '../ipc/records';
import { vocabListChanged } from './vocabRules';

/**
 * Every card, read at mount and after each change made here; when the page becomes visible again the
 * fresh list replaces the shown one only if a row's id, due date or review count moved.
 */
export function useVocabList() {
  const [cards, setCards] = useState<VocabCard[]>([]);
  const [loading, setLoading] = useState(true);
  const mounted = useRef(true);

  const read = useCallback(async (keepUnchanged: boolean) => {
    try {
      const fresh = await listAllVocab();
      if (!mounted.current) return;
      setCards((shown) => (keepUnchanged && !vocabListChanged(shown, fresh) ? shown : fresh));
    } catch (error) {
      console.error('list_all_vocab failed', error);
    }
  }, []);
  const reload = useCallback(() => read(false), [read]);

  useEffect(() => {
    mounted.current = true;
    void reload().finally(() => mounted.current && setLoading(false));
    const onVisible = () => {
      if (document.visibilityState === 'visible') void read(true);
    };
    document.addEventListener('visibilitychange', onVisible);
    return () => {
      mounted.current = false;
      document.removeEventListener('visibilitychange', onVisible);
    };
  }, [reload, read]);

  return { cards, setCards, loading, reload };
}
