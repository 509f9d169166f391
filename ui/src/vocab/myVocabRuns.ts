// Which of a learner's list's cards are read, as runs of consecutive cards, and what to read next.
// A run grows from the place its last card names (so that reviews moving cards between two reads
// neither repeat nor skip one); a run starts at a position only where no run ends near.
import type { MyVocabCard, MyVocabPlace } from '../ipc/records';

export interface Run {
  /** The position of the run's first card in the list. */
  start: number;
  cards: readonly MyVocabCard[];
  /** Where the list continues after the run; null after the list's last card. */
  next: MyVocabPlace | null;
}

export type RunRead = { start: number; after: MyVocabPlace } | { start: number; after?: undefined };

const end = (run: Run) => run.start + run.cards.length;

export function cardAt(runs: readonly Run[], index: number): MyVocabCard | undefined {
  const run = runs.find((candidate) => candidate.start <= index && index < end(candidate));
  return run?.cards[index - run.start];
}

/** The position of the card `id`, or undefined when it is not read. */
export function indexOfCard(runs: readonly Run[], id: number): number | undefined {
  for (const run of runs) {
    const at = run.cards.findIndex((card) => card.id === id);
    if (at >= 0) return run.start + at;
  }
  return undefined;
}

/**
 * The reads that fill positions first..last (excluded) with `page` cards each: a run ending at
 * most a page before a gap grows after its last card; elsewhere a read starts at the gap's page.
 */
export function readsFor(runs: readonly Run[], first: number, last: number, page: number): RunRead[] {
  const reads: RunRead[] = [];
  let at = first;
  while (at < last) {
    const covering = runs.find((run) => run.start <= at && at < end(run));
    if (covering) {
      at = end(covering);
      continue;
    }
    const before = runs.find((run) => end(run) <= at && at - end(run) < page);
    if (before) {
      if (before.next) reads.push({ start: end(before), after: before.next });
      at = end(before) + page;
    } else {
      const start = Math.floor(at / page) * page;
      reads.push({ start });
      at = start + page;
    }
  }
  return reads;
}

/**
 * The runs with `cards` read at `start`, less the cards runs hold already, cut where a later run
 * starts and joined to the runs they touch; 'moved' when a card of the read is already at another
 * position, which only a change to the list between two reads makes.
 */
export function placeRead(runs: readonly Run[], start: number, cards: readonly MyVocabCard[], next: MyVocabPlace | null): Run[] | 'moved' {
  // Reads asked at once may overlap: the cards a run holds already must be the same ones.
  const covering = runs.find((run) => run.start <= start && start < end(run));
  if (covering) {
    const overlap = Math.min(end(covering) - start, cards.length);
    for (let i = 0; i < overlap; i++) if (covering.cards[start - covering.start + i].id !== cards[i].id) return 'moved';
    if (overlap === cards.length) return [...runs];
    return placeRead(runs, end(covering), cards.slice(overlap), next);
  }
  const later = runs.filter((run) => run.start >= start).sort((a, b) => a.start - b.start)[0];
  const cut = later && later.start < start + cards.length ? cards.slice(0, later.start - start) : cards;
  const known = new Set(runs.flatMap((run) => run.cards.map((card) => card.id)));
  if (cut.some((card) => known.has(card.id))) return 'moved';
  // A cut read ends where `later` starts, and takes its continuation when joined to it below.
  let placed: Run = { start, cards: cut, next: cut === cards ? next : null };
  const rest: Run[] = [];
  for (const run of runs) {
    if (end(run) === placed.start) placed = { start: run.start, cards: [...run.cards, ...placed.cards], next: placed.next };
    else if (run.start === end(placed)) placed = { start: placed.start, cards: [...placed.cards, ...run.cards], next: run.next };
    else rest.push(run);
  }
  return [...rest, placed].sort((a, b) => a.start - b.start);
}

/** What a fresh read takes again of `runs`: the runs within `keep` positions of the view, page-aligned. */
export function rangesToReread(runs: readonly Run[], view: [number, number], page: number, keep: number): { start: number; count: number }[] {
  const [low, high] = [view[0] - keep, view[1] + keep];
  const ranges: { start: number; count: number }[] = [];
  for (const run of runs) {
    const start = Math.max(run.start, Math.floor(Math.max(0, low) / page) * page);
    const stop = Math.min(end(run), high);
    if (stop > start) ranges.push({ start, count: stop - start });
  }
  return ranges.length > 0 ? ranges : [{ start: Math.floor(Math.max(0, view[0]) / page) * page, count: page }];
}
