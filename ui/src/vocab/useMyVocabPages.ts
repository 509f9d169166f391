import { useCallback, useEffect, useRef, useState } from 'react';
import { getMyVocabPage } from '../ipc/commands';
import type { MyVocabPageArgs } from '../ipc/commandMap';
import type { MyVocabStats } from '../ipc/records';
import { placeRead, rangesToReread, readsFor, type Run } from './myVocabRuns';

/** Cards read in one call: a few screens of rows. */
export const MY_VOCAB_PAGE = 100;
/** The most cards the back end gives in one call. */
const LARGEST_READ = 500;
/** A fresh read takes again the cards read this far around the view; farther ones are read when shown. */
const REREAD_AROUND = 1000;

export interface MyVocabListing {
  /** The list's cards that the search keeps. */
  matched: number;
  /** Of those, the learning cards due now; they come first. */
  due: number;
  newCardsToday: number;
  /** The cards read so far, in runs of consecutive cards. */
  runs: readonly Run[];
  /** The read these runs belong to: every change to the list starts a new one. */
  generation: number;
}

type Read = Pick<MyVocabPageArgs, 'limit'> & ({ offset: number } | { after: NonNullable<MyVocabStats['next']> });

/**
 * One of the learner's lists, read from the back end a page at a time as the rows come into view,
 * so that a list of any length costs a screenful. Each page continues after the last card of the
 * one before, so cards moved by reviews are neither repeated nor skipped. `reload` reads afresh
 * what was read around the view (the shown listing stays until the new one is whole); an answer
 * to an older read is dropped.
 */
export function useMyVocabPages(list: 'learning' | 'mastered', search: string) {
  const [listing, setListing] = useState<MyVocabListing | null>(null);
  const shown = useRef<MyVocabListing | null>(null);
  const generation = useRef(0);
  const reloading = useRef(false);
  const asked = useRef(new Set<number>());
  /** The positions of the cards in view, as last told by `need`. */
  const view = useRef<[number, number]>([0, MY_VOCAB_PAGE]);

  const show = useCallback((next: MyVocabListing) => {
    shown.current = next;
    setListing(next);
  }, []);

  const fetchPage = useCallback(
    async (read: Read) => {
      const reply = await getMyVocabPage({ list, search: search.trim(), ...read } as MyVocabPageArgs);
      return { reply, cards: list === 'learning' ? reply.learning_cards : reply.mastered_cards };
    },
    [list, search],
  );

  const counts = (reply: MyVocabStats, cards: number) => ({
    matched: reply.matched ?? cards,
    due: reply.due ?? 0,
    newCardsToday: reply.new_cards_today,
  });

  const fill = useCallback(() => {
    const current = shown.current;
    if (!current || reloading.current) return;
    const mine = generation.current;
    for (const read of readsFor(current.runs, view.current[0], Math.min(view.current[1], current.matched), MY_VOCAB_PAGE)) {
      if (asked.current.has(read.start)) continue;
      asked.current.add(read.start);
      void (async () => {
        try {
          const { reply, cards } = await fetchPage(read.after ? { after: read.after, limit: MY_VOCAB_PAGE } : { offset: read.start, limit: MY_VOCAB_PAGE });
          if (mine !== generation.current || !shown.current) return;
          asked.current.delete(read.start);
          const runs = placeRead(shown.current.runs, read.start, cards, reply.next ?? null);
          // A change between two reads whose news has not come yet: read afresh.
          if (runs === 'moved') return void reloadRef.current(false);
          show({ ...counts(reply, cards.length), runs, generation: mine });
          fill();
        } catch (error) {
          if (mine === generation.current) asked.current.delete(read.start);
          console.error('get_my_vocab failed', error);
        }
      })();
    }
  }, [fetchPage, show]);

  /** Reads the list afresh: from its start when `fresh`, else what was read around the view. */
  const reload = useCallback(
    async (fresh: boolean) => {
      const mine = ++generation.current;
      asked.current = new Set();
      reloading.current = true;
      if (fresh) view.current = [0, MY_VOCAB_PAGE];
      const old = fresh ? [] : (shown.current?.runs ?? []);
      let runs: Run[] = [];
      let last: ReturnType<typeof counts> | null = null;
      try {
        for (const range of rangesToReread(old, view.current, MY_VOCAB_PAGE, REREAD_AROUND)) {
          let read: Read = { offset: range.start, limit: Math.min(LARGEST_READ, range.count) };
          const cards = [];
          let next: MyVocabStats['next'] = null;
          for (;;) {
            const page = await fetchPage(read);
            if (mine !== generation.current) return;
            cards.push(...page.cards);
            next = page.reply.next ?? null;
            last = counts(page.reply, page.cards.length);
            if (!next || cards.length >= range.count) break;
            read = { after: next, limit: Math.min(LARGEST_READ, range.count - cards.length) };
          }
          const placed = placeRead(runs, range.start, cards, next);
          if (placed !== 'moved') runs = placed;
        }
      } catch (error) {
        console.error('get_my_vocab failed', error);
        return;
      } finally {
        if (mine === generation.current) reloading.current = false;
      }
      if (last) show({ ...last, runs, generation: mine });
      fill();
    },
    [fetchPage, fill, show],
  );
  const reloadRef = useRef(reload);
  reloadRef.current = reload;

  useEffect(() => void reload(true), [reload]);

  /** Reads the cards at positions `first` to `last` (excluded) that are not read or asked for yet. */
  const need = useCallback(
    (first: number, last: number) => {
      view.current = [first, last];
      fill();
    },
    [fill],
  );

  return { listing, reload: useCallback(() => void reload(false), [reload]), need };
}
