// Where the overlay's web view sits inside the overlay window. While nothing needs the whole
// desktop the view is only the pet and what floats above it, so a step moves a small view instead
// of repainting the whole screen; a dialog, picker or celebration takes the whole overlay.
// Overlay coordinates.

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

/** The view's rectangle for this state, in whole pixels. */
export function overlayViewRect(input: ViewInput): ViewRect {
  const { overlayWidth, overlayHeight } = input;
  if (input.needsWholeOverlay) return wholeOverlay(overlayWidth, overlayHeight);
  const anchor = input.peek ?? { x: input.petX, y: input.petY };
  const size = Math.ceil(input.petSize);
  let [left, top, right, bottom] = [0, 0, size, size];
  // What floats above stays with the pet, not with its peek.
  if (input.above && !input.peek) {
    left = Math.min(left, Math.floor(input.above.x));
    top = Math.min(top, Math.floor(input.above.y));
    right = Math.max(right, Math.ceil(input.above.x + input.above.width));
    bottom = Math.max(bottom, Math.ceil(input.above.y + input.above.height));
  }
  const box = {
    x: Math.round(anchor.x) + left - SHADOW_MARGIN,
    y: Math.round(anchor.y) + top - SHADOW_MARGIN,
    width: right - left + 2 * SHADOW_MARGIN,
    height: bottom - top + 2 * SHADOW_MARGIN,
  };
  return fitViewRect(box, overlayWidth, overlayHeight);
}

export const sameRect = (a: ViewRect, b: ViewRect) => a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height;

/** Whether `rect` covers at least the area of `than`: the page may draw for it before the view changes. */
export const notSmaller = (rect: ViewRect, than: ViewRect) => rect.width >= than.width && rect.height >= than.height;
