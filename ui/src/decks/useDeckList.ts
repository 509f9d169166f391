// The deck list as the learner sees it: loaded, refreshed on "pet://vocab-updated", and toggled
// optimistically with a roll-back that never undoes a later toggle.
import { useCallback, useEffect, useRef, useState } from 'react';
import { capture } from '../analytics/analytics';
import { broadcast } from '../events/bridge';
import { subscription, useSubscriptions } from '../events/useSubscriptions';
import { listDecks, setDeckActive } from '../ipc/commands';
import type { DeckInfo } from '../ipc/records';
import { withTimeout } from '../ipc/timeout';
import { reportWriteFailure } from '../stores/writeFailureStore';
import { activeIds, applyExclusivity } from './deckRules';

export interface DeckListCallbacks {
  onActiveDecksChange: (ids: Set<number>) => void;
  onDecksLoaded?: (decks: DeckInfo[]) => void;
}

export function useDeckList(callbacks: DeckListCallbacks) {
  const [decks, setDecks] = useState<DeckInfo[]>([]);
  const [loading, setLoading] = useState(true);
  const latest = useRef({ decks, callbacks, toggles: 0, mounted: true });
  latest.current.callbacks = callbacks;

  const show = useCallback((next: DeckInfo[]) => {
    latest.current.decks = next;
    setDecks(next);
    latest.current.callbacks.onActiveDecksChange(activeIds(next));
  }, []);

  const reload = useCallback(async () => {
    const next = await listDecks();
    if (!latest.current.mounted) return;
    show(next);
    latest.current.callbacks.onDecksLoaded?.(next);
  }, [show]);

  useEffect(() => {
    latest.current.mounted = true;
    reload()
      .catch((error: unknown) => console.error('list_decks failed', error))
      .finally(() => latest.current.mounted && setLoading(false));
    return () => {
      latest.current.mounted = false;
    };
  }, [reload]);

  useSubscriptions(() => [
    subscription('pet://vocab-updated', () => {
      reload().catch((error: unknown) => console.error('list_decks refresh failed', error));
    }),
  ]);

  const apply = useCallback(
    async (deck: DeckInfo, on: boolean) => {
      const before = latest.current.decks;
      const toggle = ++latest.current.toggles;
      show(on ? applyExclusivity(before, deck) : before.map((d) => (d.id === deck.id ? { ...d, is_active: false } : d)));
      capture('deck_toggled', { deck_id: deck.id, deck_level: deck.level ?? null, was_active: deck.is_active });
      try {
        await withTimeout(setDeckActive(deck.id, on));
        broadcast('pet://vocab-updated', {});
      } catch (error) {
        reportWriteFailure(error, 'set_deck_active');
        if (!latest.current.mounted) return;
        // A later toggle has already moved the list on: ask the back end instead of rolling it back.
        if (toggle === latest.current.toggles) show(before);
        else reload().catch((reason: unknown) => console.error('list_decks after failed toggle failed', reason));
      }
    },
    [show, reload],
  );

  return { decks, loading, apply };
}
