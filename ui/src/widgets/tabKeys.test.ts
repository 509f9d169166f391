import { nextTabIndex } from './tabKeys';

describe('nextTabIndex', () => {
  it.each([
    ['ArrowLeft', 0, 2],
    ['ArrowRight', 2, 0],
    ['ArrowRight', 0, 1],
    ['End', 0, 2],
    ['Home', 0, 0],
    ['Enter', 1, null],
  ])('%s on tab %i of three gives %s', (key, index, expected) => {
    expect(nextTabIndex(key, index, 3)).toBe(expected);
  });
});
