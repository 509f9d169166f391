import { placePopover, type Box } from './popoverPlacement';

const VIEW = { width: 900, height: 620 };
const POPOVER = { width: 320, height: 200, rise: 94 };
const inside = ({ left, top }: { left: number; top: number }) =>
  left >= 8 && left + POPOVER.width <= VIEW.width - 8 && top - POPOVER.rise >= 8 && top + POPOVER.height <= VIEW.height - 8;

describe('placePopover', () => {
  it.each<[string, Box, { left: number; top: number }]>([
    ['below a short anchor near the top', { left: 240, top: 60, width: 200, height: 40 }, { left: 240, top: 206 }],
    ['above a short anchor near the bottom', { left: 240, top: 500, width: 200, height: 40 }, { left: 240, top: 288 }],
    ['right of a tall narrow anchor', { left: 20, top: 0, width: 200, height: 900 }, { left: 232, top: 102 }],
    ['left of a tall anchor on the right', { left: 600, top: 100, width: 280, height: 700 }, { left: 268, top: 102 }],
    // The deck list and the statistics fill the main area: taller and wider than the room left.
    ['over an anchor taller and wider than the window', { left: 240, top: 70, width: 640, height: 1400 }, { left: 240, top: 176 }],
    ['over an anchor that starts above the window', { left: 240, top: -300, width: 640, height: 1400 }, { left: 240, top: 102 }],
    ['inside the right edge for an anchor at it', { left: 820, top: 60, width: 60, height: 30 }, { left: 572, top: 196 }],
  ])('stands %s, wholly inside the window', (_, anchor, expected) => {
    const placed = placePopover(anchor, POPOVER, VIEW);
    expect(placed).toEqual(expected);
    expect(inside(placed)).toBe(true);
  });
});

describe('placePopover over an anchor larger than the window', () => {
  const list: Box = { left: 240, top: 70, width: 640, height: 1400 };
  const overlaps = (a: Box, b: Box) => a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;

  it.each<[string, Box]>([
    ['a row at the top of the anchor', { left: 240, top: 150, width: 640, height: 70 }],
    ['a number at the bottom of the window', { left: 400, top: 540, width: 80, height: 40 }],
    ['a block at the left with room at its right', { left: 240, top: 100, width: 200, height: 500 }],
  ])('leaves %s in sight, mascot included', (_, keep) => {
    const placed = placePopover(list, POPOVER, VIEW, keep);
    const covered: Box = { left: placed.left, top: placed.top - POPOVER.rise, width: POPOVER.width, height: POPOVER.height + POPOVER.rise };
    expect(inside(placed)).toBe(true);
    expect(overlaps(covered, keep)).toBe(false);
  });

  it('covers the anchor as before when the part to keep leaves no room either', () => {
    const keep: Box = { left: 240, top: 80, width: 640, height: 500 };
    expect(placePopover(list, POPOVER, VIEW, keep)).toEqual(placePopover(list, POPOVER, VIEW));
  });
});

