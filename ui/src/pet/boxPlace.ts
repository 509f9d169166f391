// Where the overlay puts each box it draws (the pet's bubbles, boards and wake card, the word
// pop-up, the dialogs over the pet): inside the primary monitor, below the menu bar, on all four
// sides. Overlay coordinates; sizes as drawn.

/** Kept free between a box and the screen's edges. */
export const EDGE_MARGIN = 8;

export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface Size {
  width: number;
  height: number;
}

export interface Place {
  left: number;
  top: number;
}

/** The monitor's part the overlay's boxes may take, as the pet store holds the screen. */
export interface ScreenOfBoxes {
  primaryOffsetX: number;
  primaryOffsetY: number;
  primaryWidth: number;
  primaryHeight: number;
  menuBarHeight: number;
}

export function boxArea(screen: ScreenOfBoxes): Rect {
  return {
    x: screen.primaryOffsetX,
    y: screen.primaryOffsetY + screen.menuBarHeight,
    width: screen.primaryWidth,
    height: screen.primaryHeight - screen.menuBarHeight,
  };
}

const within = (start: number, size: number, areaStart: number, areaSize: number) =>
  Math.max(areaStart + EDGE_MARGIN, Math.min(start, areaStart + areaSize - size - EDGE_MARGIN));

/**
 * The one rule for every box: it stands where it wants to, moved across and down or up just
 * enough to keep `EDGE_MARGIN` from each edge of `area`; the pet's boxes want to stand above the
 * pet `gap` apart, centred across it, and go below it when they would reach over the area's top.
 * A box larger than the area keeps its top left corner inside. `pet` is the pet's square; without
 * one the box is centred in the area.
 */
export function placeBox(size: Size, area: Rect, pet: Rect | null, gap = 0): Place {
  let left = area.x + (area.width - size.width) / 2;
  let top = area.y + (area.height - size.height) / 2;
  if (pet) {
    left = pet.x + pet.width / 2 - size.width / 2;
    top = pet.y - gap - size.height;
    if (top < area.y + EDGE_MARGIN) top = pet.y + pet.height + gap;
  }
  return { left: within(left, size.width, area.x, area.width), top: within(top, size.height, area.y, area.height) };
}

/** The most of `area` a box may take, and whether it scrolls inside. */
export interface BoxFit {
  maxWidth: number;
  maxHeight: number;
  overflow: 'auto' | 'visible';
}

/**
 * A box drawn at `size` keeps `EDGE_MARGIN` from each edge of `area`: one that reaches that limit
 * scrolls inside, so every button of it can be reached; a smaller one leaves its shadow unclipped.
 */
export function boxFit(size: Size, area: Rect): BoxFit {
  const maxWidth = Math.max(0, area.width - 2 * EDGE_MARGIN);
  const maxHeight = Math.max(0, area.height - 2 * EDGE_MARGIN);
  return { maxWidth, maxHeight, overflow: size.width >= maxWidth || size.height >= maxHeight ? 'auto' : 'visible' };
}

/** Whether `box` lies wholly inside `area`. */
export const inside = (box: Rect, area: Rect) =>
  box.x >= area.x && box.y >= area.y && box.x + box.width <= area.x + area.width && box.y + box.height <= area.y + area.height;

/**
 * How long `box`, now inside `area` and carried along at `velocity` (px per ms) for `durationMs`,
 * stays wholly inside it; null when it does all that time, or is not inside now.
 */
export function msUntilOutside(box: Rect, velocity: { x: number; y: number }, durationMs: number, area: Rect): number | null {
  if (!inside(box, area)) return null;
  const axis = (start: number, size: number, speed: number, areaStart: number, areaSize: number) => {
    if (speed < 0) return (start - areaStart) / -speed;
    if (speed > 0) return (areaStart + areaSize - (start + size)) / speed;
    return Infinity;
  };
  const ms = Math.min(axis(box.x, box.width, velocity.x, area.x, area.width), axis(box.y, box.height, velocity.y, area.y, area.height));
  return ms < durationMs ? ms : null;
}
