import { fitViewRect, neededViewRect, overlayViewRect, SHADOW_MARGIN as M, WALK_ROOM as R, type ViewInput, type ViewRect } from './viewRect';

const base: ViewInput = {
  overlayWidth: 1920,
  overlayHeight: 1080,
  petX: 800,
  petY: 600,
  petSize: 120,
  peek: null,
  above: null,
  needsWholeOverlay: false,
};
const alone = 120 + 2 * M;
// A 220 x 60 board centred 8 px above the pet.
const board = { x: -50, y: -68, width: 220, height: 60 };

describe('neededViewRect', () => {
  it.each<[string, Partial<ViewInput>, { x: number; y: number; width: number; height: number }]>([
    ['the pet alone with room for shadows', {}, { x: 800 - M, y: 600 - M, width: alone, height: alone }],
    ['whole pixels for a pet between pixels', { petX: 800.4, petY: 599.6 }, { x: 800 - M, y: 600 - M, width: alone, height: alone }],
    ['the pet with its board above', { above: board }, { x: 750 - M, y: 532 - M, width: 220 + 2 * M, height: 188 + 2 * M }],
    ['a board between pixels is covered whole', { above: { x: -50.5, y: -68.2, width: 220.6, height: 60 } }, { x: 749 - M, y: 531 - M, width: 222 + 2 * M, height: 189 + 2 * M }],
    ['a board narrower than the pet', { above: { x: 10, y: -40, width: 100, height: 32 } }, { x: 800 - M, y: 560 - M, width: alone, height: 160 + 2 * M }],
    ['a dialog takes the whole overlay', { needsWholeOverlay: true, above: board }, { x: 0, y: 0, width: 1920, height: 1080 }],
    ['pushed inside at the top left', { petX: 5, petY: 10, above: board }, { x: 0, y: 0, width: 220 + 2 * M, height: 188 + 2 * M }],
    ['pushed inside while the pet rises from below the screen', { petX: 1900, petY: 1200 }, { x: 1920 - alone, y: 1080 - alone, width: alone, height: alone }],
    ['follows a peek alone', { peek: { x: 1000, y: 300 } }, { x: 1000 - M, y: 300 - M, width: alone, height: alone }],
    ['follows a peek with its board above', { peek: { x: 1000, y: 300 }, above: board }, { x: 950 - M, y: 232 - M, width: 220 + 2 * M, height: 188 + 2 * M }],
    ['a big pet grows the box', { petSize: 240 }, { x: 800 - M, y: 600 - M, width: 240 + 2 * M, height: 240 + 2 * M }],
    ['never larger than a small overlay', { overlayWidth: 100, overlayHeight: 90 }, { x: 0, y: 0, width: 100, height: 90 }],
    ['on a second monitor right of the first', { overlayWidth: 3840, petX: 3000 }, { x: 3000 - M, y: 600 - M, width: alone, height: alone }],
  ])('%s', (_, change, expected) => {
    expect(neededViewRect({ ...base, ...change })).toEqual(expected);
  });
});

describe('overlayViewRect', () => {
  const roomy = alone + 2 * R;
  // The view with room around the pet at (800, 600), as first asked for.
  const first = { x: 800 - M - R, y: 600 - M - R, width: roomy, height: roomy };
  it.each<[string, Partial<ViewInput>, ViewRect | null, ViewRect]>([
    ['a first view has room on every side', {}, null, first],
    ['a step inside the room keeps the view', { petX: 800 + R, petY: 600 - R }, first, first],
    ['a step past the right moves it with the room ahead', { petX: 800 + R + 1 }, first, { ...first, x: 800 + R + 1 - M }],
    ['a step past the left moves it with the room ahead', { petX: 800 - R - 3 }, first, { ...first, x: 800 - R - 3 - M + alone - roomy }],
    ['a step past the bottom moves it down only', { petX: 810, petY: 600 + R + 2 }, first, { ...first, y: 600 + R + 2 - M }],
    ['a board above grows it, centred again', { above: board }, first, { x: 750 - M - R, y: 532 - M - R, width: 220 + 2 * (M + R), height: 188 + 2 * (M + R) }],
    ['a dialog takes the whole overlay', { needsWholeOverlay: true }, first, { x: 0, y: 0, width: 1920, height: 1080 }],
    ['after the whole overlay, room again', {}, { x: 0, y: 0, width: 1920, height: 1080 }, first],
    ['kept inside at the right edge', { petX: 1800 + R }, { ...first, x: 1920 - roomy }, { ...first, x: 1920 - roomy }],
    ['moved inside at the left edge', { petX: 2 }, first, { ...first, x: 0 }],
    ['never larger than a small overlay', { overlayWidth: 200, overlayHeight: 180, petX: 40, petY: 30 }, null, { x: 0, y: 0, width: 200, height: 180 }],
  ])('%s', (_, change, current, expected) => {
    expect(overlayViewRect({ ...base, ...change }, current)).toEqual(expected);
  });

  it('moves about once per twice the room walked', () => {
    let view: ViewRect | null = null;
    const moves = new Set<number>();
    for (let x = 800; x < 800 + 10 * R; x += 7) {
      view = overlayViewRect({ ...base, petX: x }, view);
      moves.add(view.x);
    }
    expect(moves.size).toBeLessThanOrEqual(6);
  });
});

describe('fitViewRect', () => {
  it.each([
    ['inside stays', { x: 10, y: 20, width: 100, height: 50 }, { x: 10, y: 20, width: 100, height: 50 }],
    ['negative origin moves in', { x: -50, y: -1e9, width: 100, height: 50 }, { x: 0, y: 0, width: 100, height: 50 }],
    ['past the far edge moves back', { x: 1900, y: 1070, width: 100, height: 50 }, { x: 1820, y: 1030, width: 100, height: 50 }],
    ['a side longer than the overlay is cut', { x: -10, y: 5, width: 1e12, height: 3000 }, { x: 0, y: 0, width: 1920, height: 1080 }],
    ['an empty side keeps one pixel', { x: 5, y: 5, width: 0, height: -4 }, { x: 5, y: 5, width: 1, height: 1 }],
  ])('%s', (_, rect, expected) => {
    expect(fitViewRect(rect, 1920, 1080)).toEqual(expected);
  });
});
