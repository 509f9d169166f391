import { Rating } from '../ipc/records';
import { seededRandom } from '../testing/seededRandom';
import { buildOptions, classifyResult, computeRating, rateSelection, shouldRequeue, type McqRecord, type TypingRecord } from './grading';
import { maskWord, revealHint } from './hints';
import { reviewScheduleParts } from './schedule';

const typing = (extra: Partial<TypingRecord> = {}): TypingRecord => ({ usedHint: false, skipped: false, wrongAttempts: 0, ...extra });
const mcq = (extra: Partial<McqRecord> = {}): McqRecord => ({ wrongCount: 0, correctOnFirst: true, elapsedMs: 1000, skippedMcq: false, ...extra });

describe('computeRating (batch quiz)', () => {
  it.each([
    ['typing skipped', typing({ skipped: true, wrongAttempts: 3 }), mcq(), Rating.Hard],
    ['two wrong typed answers', typing({ wrongAttempts: 2 }), mcq(), Rating.Again],
    ['one wrong typed answer', typing({ wrongAttempts: 1 }), mcq(), Rating.Hard],
    ['a hint', typing({ usedHint: true }), mcq(), Rating.Hard],
    ['two wrong picks grade Hard, not Again', typing(), mcq({ wrongCount: 2, correctOnFirst: false, elapsedMs: 0 }), Rating.Hard],
    ['no options could be shown', typing(), mcq({ skippedMcq: true, elapsedMs: 0 }), Rating.Good],
    ['right at once within 3 s', typing(), mcq({ elapsedMs: 2999 }), Rating.Easy],
    ['right at once after 3 s', typing(), mcq({ elapsedMs: 3000 }), Rating.Good],
    ['one wrong pick then right', typing(), mcq({ wrongCount: 1, correctOnFirst: false, elapsedMs: 500 }), Rating.Good],
  ])('%s', (_, t, m, expected) => {
    expect(computeRating(t, m)).toBe(expected);
  });
});

describe('rateSelection (word pop-up)', () => {
  it.each([
    ['right within 3 s', 0, 2999, true, Rating.Good],
    ['right after 3 s', 0, 3000, true, Rating.Hard],
    ['one wrong pick', 1, 100, true, Rating.Hard],
    ['two wrong picks', 2, 100, true, Rating.Again],
    ['no distractor at all', 2, 9000, false, Rating.Good],
  ])('%s', (_, wrong, elapsed, hasDistractors, expected) => {
    expect(rateSelection(wrong, elapsed, hasDistractors)).toBe(expected);
  });
});

describe('classifyResult and shouldRequeue', () => {
  it.each([
    [0, false, 'clean'],
    [0, true, 'hinted'],
    [1, false, 'hinted'],
    [2, false, 'revealed'],
  ] as const)('%s wrong, hint %s: %s', (wrongAttempts, usedHint, status) => {
    expect(classifyResult({ wrongAttempts, usedHint })).toBe(status);
  });

  it.each([
    ['clean', 0, false],
    ['hinted', 2, true],
    ['revealed', 3, false],
  ] as const)('%s after %s drill rounds requeues: %s', (status, rounds, expected) => {
    expect(shouldRequeue(status, rounds)).toBe(expected);
  });
});

describe('options', () => {
  it('drop repeats and the card\'s own meaning, keep at most three others', () => {
    const options = buildOptions('cat', ['dog', 'dog', 'cat', 'cow', 'hen', 'pig'], seededRandom(2));
    expect([...options].sort()).toEqual(['cat', 'cow', 'dog', 'hen']);
  });

  it('are the meaning alone when no distractor is left', () => {
    expect(buildOptions('cat', ['cat'], Math.random)).toEqual(['cat']);
  });
});

describe('hints', () => {
  it('reveal half the letters first (rounded up), then all the rest; spaces never count', () => {
    const random = seededRandom(5);
    const first = revealHint(' ice cream ', new Set(), random);
    expect(first.size).toBe(4);
    expect(first.has(3)).toBe(false);
    const second = revealHint(' ice cream ', first, random);
    expect(maskWord(' ice cream ', second, '')).toBe('ice cream');
  });

  it('count letters by code point', () => {
    expect(maskWord('日本', new Set([1]), ' ')).toBe('_ 本');
    expect(revealHint('a', new Set(), Math.random).size).toBe(1);
  });
});

describe('reviewScheduleParts', () => {
  it.each([
    [-1, 'due', 'reviewToday', undefined],
    [1, 'tomorrow', 'reviewTomorrow', undefined],
    [6, 'soon', 'reviewDays', 6],
    [7, 'far', 'reviewWeeks', 1],
    [29, 'far', 'reviewWeeks', 4],
    [45, 'far', 'reviewMonths', 2],
  ])('%s days', (days, tier, key, n) => {
    expect(reviewScheduleParts(days)).toEqual(n === undefined ? { tier, key } : { tier, key, n });
  });
});
