// Where the overlay's web view sits inside the overlay window. While nothing needs the whole
// desktop the view is only the pet, what floats above it and some room to walk, so a step moves
// the drawing inside a small view, and the view itself moves only once the pet walks out of that
// room; a dialog, picker or celebration takes the whole overlay. Overlay coordinates.

export interface ViewRect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface ViewInput {
  overlayWidth: number;
  overlayHeight: number;
  petX: number;
  petY: number;
  petSize: number;
  /** Where the pet peeks in from an edge, when it does. */
  peek: { x: number; y: number } | null;
  /** What is drawn above the pet (bubbles, boards), relative to the pet's top left corner. */
  above: ViewRect | null;
  /** A dialog, picker or celebration is open (or still leaving). */
  needsWholeOverlay: boolean;
}

/** Room around what is drawn for its shadows. */
export const SHADOW_MARGIN = 16;

export const wholeOverlay = (width: number, height: number): ViewRect => ({ x: 0, y: 0, width, height });

/**
 * Fits `rect` inside the overlay: a side longer than the overlay is cut to it, and the rectangle
 * is moved, never cut, to lie inside, so what it shows keeps its place relative to the origin.
 */
export function fitViewRect(rect: ViewRect, overlayWidth: number, overlayHeight: number): ViewRect {
  const width = Math.max(1, Math.min(rect.width, overlayWidth));
  const height = Math.max(1, Math.min(rect.height, overlayHeight));
  return {
    x: Math.min(Math.max(rect.x, 0), Math.max(0, overlayWidth - width)),
    y: Math.min(Math.max(rect.y, 0), Math.max(0, overlayHeight - height)),
    width,
    height,
  };
}

/**
 * Room the view keeps beside what it must show on every side: a pet walking at its normal speed
 * crosses twice this in over a second, so the view moves about once a second instead of on every
 * step of the pet.
 */
export const WALK_ROOM = 64;

/** What the view must show around the pet, relative to its top left corner, in whole pixels. */
export function viewAroundPet(input: Pick<ViewInput, 'petSize' | 'above'>): ViewRect {
  const size = Math.ceil(input.petSize);
  let [left, top, right, bottom] = [0, 0, size, size];
  // What floats above the pet floats above its peek while it peeks.
  if (input.above) {
    left = Math.min(left, Math.floor(input.above.x));
    top = Math.min(top, Math.floor(input.above.y));
    right = Math.max(right, Math.ceil(input.above.x + input.above.width));
    bottom = Math.max(bottom, Math.ceil(input.above.y + input.above.height));
  }
  return { x: left - SHADOW_MARGIN, y: top - SHADOW_MARGIN, width: right - left + 2 * SHADOW_MARGIN, height: bottom - top + 2 * SHADOW_MARGIN };
}

/** `around` (relative to the pet) placed at the pet's whole-pixel place `at` and fitted into the overlay. */
export const placedAround = (around: ViewRect, at: { x: number; y: number }, overlayWidth: number, overlayHeight: number): ViewRect =>
  fitViewRect({ ...around, x: Math.round(at.x) + around.x, y: Math.round(at.y) + around.y }, overlayWidth, overlayHeight);

/** What the view must show in this state, in whole pixels. */
export function neededViewRect(input: ViewInput): ViewRect {
  const { overlayWidth, overlayHeight } = input;
  if (input.needsWholeOverlay) return wholeOverlay(overlayWidth, overlayHeight);
  return placedAround(viewAroundPet(input), input.peek ?? { x: input.petX, y: input.petY }, overlayWidth, overlayHeight);
}

const contains = (outer: ViewRect, inner: ViewRect) =>
  inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width && inner.y + inner.height <= outer.y + outer.height;

/** Where a view of `size` starts on one axis to hold `needed` once it no longer does from `start`: the room lies ahead. */
function followAxis(start: number, size: number, neededStart: number, neededSize: number): number {
  if (neededStart < start) return neededStart + neededSize - size;
  if (neededStart + neededSize > start + size) return neededStart;
  return start;
}

/**
 * The view's rectangle for this state: `current` (the view last asked for) while it still holds
 * what must be shown with room of the same size around it, so a pure move keeps the view as it
 * is; else one with `WALK_ROOM` on every side, placed ahead of where the pet walked out.
 */
export function overlayViewRect(input: ViewInput, current: ViewRect | null): ViewRect {
  const { overlayWidth, overlayHeight } = input;
  const needed = neededViewRect(input);
  if (input.needsWholeOverlay) return needed;
  const roomy = fitViewRect(
    { x: needed.x - WALK_ROOM, y: needed.y - WALK_ROOM, width: needed.width + 2 * WALK_ROOM, height: needed.height + 2 * WALK_ROOM },
    overlayWidth,
    overlayHeight,
  );
  if (!current || current.width !== roomy.width || current.height !== roomy.height) return roomy;
  if (contains(current, needed)) return current;
  const moved = {
    ...roomy,
    x: followAxis(current.x, roomy.width, needed.x, needed.width),
    y: followAxis(current.y, roomy.height, needed.y, needed.height),
  };
  return fitViewRect(moved, overlayWidth, overlayHeight);
}

export const sameRect = (a: ViewRect, b: ViewRect) => a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height;

/** Whether `rect` covers at least the area of `than`: the page may draw for it before the view changes. */
export const notSmaller = (rect: ViewRect, than: ViewRect) => rect.width >= than.width && rect.height >= than.height;
