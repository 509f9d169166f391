import { useCallback, useEffect, useRef, useState } from 'react';
import { listAllVocab } from '../ipc/commands';
import type { VocabCard } from '../ipc/records';
import { vocabListChanged } from './vocabRules';

/** Every card, read at mount and again when the page becomes visible (kept when nothing drawn changed). */
export function useVocabList() {
  const [cards, setCards] = useState<VocabCard[]>([]);
  const [loading, setLoading] = useState(true);
  const mounted = useRef(true);

  const reload = useCallback(async () => {
    try {
      const fresh = await listAllVocab();
      if (mounted.current) setCards((shown) => (vocabListChanged(shown, fresh) ? fresh : shown));
    } catch (error) {
      console.error('list_all_vocab failed', error);
    }
  }, []);

  useEffect(() => {
    mounted.current = true;
    void reload().finally(() => mounted.current && setLoading(false));
    const onVisible = () => {
      if (document.visibilityState === 'visible') void reload();
    };
    document.addEventListener('visibilitychange', onVisible);
    return () => {
      mounted.current = false;
      document.removeEventListener('visibilitychange', onVisible);
    };
  }, [reload]);

  return { cards, setCards, loading, reload };
}
