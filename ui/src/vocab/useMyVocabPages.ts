import { useCallback, useEffect, useRef, useState } from 'react';
import { getMyVocabPage } from '../ipc/commands';
import type { MyVocabCard } from '../ipc/records';

/** Cards read in one call: a few screens of rows. */
export const MY_VOCAB_PAGE = 100;

export interface MyVocabListing {
  /** The list's cards that the search keeps. */
  matched: number;
  /** Of those, the learning cards due now; they come first. */
  due: number;
  newCardsToday: number;
  /** The pages read so far, by page number. */
  pages: ReadonlyMap<number, readonly MyVocabCard[]>;
  /** The read these pages belong to. */
  generation: number;
}

/**
 * One of the learner's lists, read from the back end a page at a time as the rows come into view,
 * so that a list of any length costs a screenful. `reload` reads it afresh (the shown listing stays
 * until the first page arrives); an answer to an older read is dropped.
 */
export function useMyVocabPages(list: 'learning' | 'mastered', search: string) {
  const [listing, setListing] = useState<MyVocabListing | null>(null);
  const generation = useRef(0);
  const asked = useRef(new Set<number>());

  const read = useCallback(
    async (page: number) => {
      const mine = generation.current;
      asked.current.add(page);
      try {
        const reply = await getMyVocabPage({ list, search: search.trim(), offset: page * MY_VOCAB_PAGE, limit: MY_VOCAB_PAGE });
        if (mine !== generation.current) return;
        const cards = list === 'learning' ? reply.learning_cards : reply.mastered_cards;
        setListing((shown) => ({
          matched: reply.matched ?? cards.length,
          due: reply.due ?? 0,
          newCardsToday: reply.new_cards_today,
          pages: new Map(shown?.generation === mine ? shown.pages : []).set(page, cards),
          generation: mine,
        }));
      } catch (error) {
        if (mine === generation.current) asked.current.delete(page);
        console.error('get_my_vocab failed', error);
      }
    },
    [list, search],
  );

  const reload = useCallback(() => {
    generation.current++;
    asked.current = new Set();
    void read(0);
  }, [read]);

  useEffect(reload, [reload]);

  /** Reads the pages that hold cards `first` to `last` (excluded) and are not read or asked for yet. */
  const need = useCallback(
    (first: number, last: number) => {
      for (let page = Math.floor(first / MY_VOCAB_PAGE); page * MY_VOCAB_PAGE < last; page++) {
        if (!asked.current.has(page)) void read(page);
      }
    },
    [read],
  );

  return { listing, reload, need };
}

export function cardAt(listing: MyVocabListing, index: number): MyVocabCard | undefined {
  return listing.pages.get(Math.floor(index / MY_VOCAB_PAGE))?.[index % MY_VOCAB_PAGE];
}
