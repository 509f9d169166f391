import type { MyVocabCard } from '../ipc/records';
import { cardAt, placeRead, readsFor, type Run } from './myVocabRuns';

const card = (id: number) => ({ id }) as MyVocabCard;
const cards = (from: number, to: number) => Array.from({ length: to - from }, (_, i) => card(from + i));
const place = (id: number) => ({ at: 't', id });
const run = (start: number, count: number, next: number | null = start + count - 1): Run => ({
  start,
  cards: cards(start, start + count),
  next: next === null ? null : place(next),
});

describe('runs of read cards', () => {
  it.each([
    ['a run ending at the gap grows after its last card', [run(0, 10)], 0, 15, [{ start: 10, after: place(9) }]],
    ['a run ending less than a page before grows', [run(0, 10)], 14, 20, [{ start: 10, after: place(9) }]],
    ['the last card read ends the list', [run(0, 10, null)], 5, 15, []],
    ['far from any run a read starts at its page', [run(0, 10)], 57, 62, [{ start: 50 }, { start: 60 }]],
    ['read rows ask nothing', [run(0, 10), run(20, 10)], 2, 8, []],
  ])('%s', (_, runs, first, last, reads) => {
    expect(readsFor(runs, first, last, 10)).toEqual(reads);
  });

  it('joins a read to the runs it touches and cuts it where a later run starts', () => {
    const placed = placeRead([run(0, 10), run(15, 10)], 10, cards(10, 20), place(19));
    expect(placed).toEqual([{ start: 0, cards: cards(0, 25), next: place(24) }]);
    expect(cardAt(placed as Run[], 17)?.id).toBe(17);
  });

  it('takes a read overlapping a run when the run holds the same cards there', () => {
    expect(placeRead([run(0, 15)], 10, cards(10, 20), place(19))).toEqual([{ start: 0, cards: cards(0, 20), next: place(19) }]);
    expect(placeRead([run(0, 15)], 10, [card(10), card(99)], place(99))).toBe('moved');
  });

  it('tells a card read at two positions, which only a change between two reads makes', () => {
    expect(placeRead([run(0, 10)], 10, [card(11), card(5)], place(5))).toBe('moved');
  });
});
