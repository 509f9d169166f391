import { describe, expect, it } from 'vitest';
import { boxArea, EDGE_MARGIN, inside, msUntilOutside, placeBox, type Rect } from './boxPlace';

const SCREEN = { primaryOffsetX: 0, primaryOffsetY: 0, primaryWidth: 1920, primaryHeight: 1080, menuBarHeight: 0 };
const AREA = boxArea(SCREEN);
const pet = (x: number, y: number): Rect => ({ x, y, width: 120, height: 120 });
// The drawn sizes of the word pop-up, the word board, the hungry bubble, the wake card and the quiz.
const BOXES = {
  popup: { width: 284, height: 200 },
  board: { width: 220, height: 62 },
  bubble: { width: 150, height: 70 },
  wakeCard: { width: 160, height: 96 },
};
const withMargin = (area: Rect): Rect => ({ x: area.x + EDGE_MARGIN, y: area.y + EDGE_MARGIN, width: area.width - 2 * EDGE_MARGIN, height: area.height - 2 * EDGE_MARGIN });

describe('placeBox', () => {
  it.each([
    ['above a pet low on the screen', pet(570, 500), BOXES.popup, 12, { left: 488, top: 288 }],
    ['below a pet 100 px from the top', pet(570, 100), BOXES.popup, 12, { left: 488, top: 232 }],
    ['below a pet at the top edge', pet(900, 0), BOXES.board, 8, { left: 850, top: 128 }],
    ['above once it fits there', pet(900, 78), BOXES.board, 8, { left: 850, top: 8 }],
  ])('%s', (_, at, size, gap, expected) => {
    expect(placeBox(size, AREA, at, gap)).toEqual(expected);
  });

  const corners = [
    ['the top edge', 900, 0],
    ['the top left corner', 0, 0],
    ['the top right corner', 1800, 0],
    ['the bottom left corner', 0, 952],
    ['the bottom right corner', 1800, 952],
    ['the left edge', -50, 500],
    ['the right edge', 1900, 500],
  ] as const;
  const cases = Object.entries(BOXES).flatMap(([box, size]) => corners.map(([where, x, y]) => [box, where, size, x, y] as const));
  it.each(cases)('keeps the %s inside the screen with the pet at %s', (_, __, size, x, y) => {
    const { left, top } = placeBox(size, AREA, pet(x, y), 8);
    expect(inside({ x: left, y: top, ...size }, withMargin(AREA))).toBe(true);
  });

  it('keeps below the menu bar and on the primary monitor of two', () => {
    const area = boxArea({ primaryOffsetX: 1920, primaryOffsetY: 0, primaryWidth: 1280, primaryHeight: 800, menuBarHeight: 28 });
    for (const [x, y] of [[1920, 28], [3080, 28], [1920, 680]]) {
      const { left, top } = placeBox(BOXES.board, area, pet(x, y), 8);
      expect(inside({ x: left, y: top, ...BOXES.board }, withMargin(area)), `pet at ${x}, ${y}`).toBe(true);
    }
  });

  it('centres a dialog without a pet, and keeps the top of one taller than the screen on it', () => {
    expect(placeBox({ width: 320, height: 480 }, AREA, null)).toEqual({ left: 800, top: 300 });
    expect(placeBox({ width: 320, height: 1200 }, AREA, null)).toEqual({ left: 800, top: EDGE_MARGIN });
  });
});

describe('msUntilOutside', () => {
  const box = { x: 100, y: 8, width: 220, height: 62 };
  it.each([
    ['walking up, when its top reaches the screen top', { x: 0, y: -0.08 }, 10000, 100],
    ['walking left, when its left side reaches the screen side', { x: -0.08, y: 0 }, 10000, 1250],
    ['walking down and fast to the right, by the side it reaches first', { x: 0.2, y: 0.08 }, 100000, 8000],
    ['never when the walk ends first', { x: 0, y: -0.08 }, 50, null],
    ['never while it stands', { x: 0, y: 0 }, 10000, null],
  ])('%s', (_, velocity, durationMs, expected) => {
    expect(msUntilOutside(box, velocity, durationMs, AREA)).toBe(expected);
  });

  it('does not plan for a box already outside', () => {
    expect(msUntilOutside({ ...box, y: -20 }, { x: 0, y: 0.08 }, 10000, AREA)).toBeNull();
  });
});
