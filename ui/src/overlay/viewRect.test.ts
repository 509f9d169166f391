import { fitViewRect, overlayViewRect, PET_BOX_MARGIN, type ViewInput } from './viewRect';

const base: ViewInput = {
  overlayWidth: 1920,
  overlayHeight: 1080,
  petX: 800,
  petY: 600,
  petSize: 120,
  peek: null,
  needsWholeOverlay: false,
};
const boxWidth = 120 + 2 * PET_BOX_MARGIN.side;
const boxHeight = 120 + PET_BOX_MARGIN.above + PET_BOX_MARGIN.below;

describe('overlayViewRect', () => {
  it.each<[string, Partial<ViewInput>, { x: number; y: number; width: number; height: number }]>([
    ['the pet with room for its bubbles', {}, { x: 800 - PET_BOX_MARGIN.side, y: 600 - PET_BOX_MARGIN.above, width: boxWidth, height: boxHeight }],
    ['whole pixels for a pet between pixels', { petX: 800.4, petY: 599.6 }, { x: 640, y: 360, width: boxWidth, height: boxHeight }],
    ['a dialog takes the whole overlay', { needsWholeOverlay: true }, { x: 0, y: 0, width: 1920, height: 1080 }],
    ['pushed inside at the top left', { petX: 10, petY: 5 }, { x: 0, y: 0, width: boxWidth, height: boxHeight }],
    ['pushed inside while the pet rises from below the screen', { petX: 1900, petY: 1200 }, { x: 1920 - boxWidth, y: 1080 - boxHeight, width: boxWidth, height: boxHeight }],
    ['pushed inside for a pet left of the screen', { petX: -300, petY: 600 }, { x: 0, y: 360, width: boxWidth, height: boxHeight }],
    ['follows a peek instead of the hidden pet', { peek: { x: 1800, y: 300 } }, { x: 1920 - boxWidth, y: 60, width: boxWidth, height: boxHeight }],
    ['a big pet grows the box', { petSize: 240 }, { x: 640, y: 360, width: 240 + 2 * PET_BOX_MARGIN.side, height: 240 + PET_BOX_MARGIN.above + PET_BOX_MARGIN.below }],
    ['never larger than a small overlay', { overlayWidth: 300, overlayHeight: 200 }, { x: 0, y: 0, width: 300, height: 200 }],
    ['on a second monitor right of the first', { overlayWidth: 3840, petX: 3000 }, { x: 2840, y: 360, width: boxWidth, height: boxHeight }],
  ])('%s', (_, change, expected) => {
    expect(overlayViewRect({ ...base, ...change })).toEqual(expected);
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
