// Where the tour's explanation stands beside the element it explains: below it, above it, beside
// it, or, when the element is taller than the room left, over it; always wholly inside the window.

export interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

export interface PopoverSize {
  width: number;
  height: number;
  /** How far the mascot rises above the popover's top edge. */
  rise: number;
}

export const POPOVER_GAP = 12;
const MARGIN = 8;

const clamp = (value: number, low: number, high: number) => Math.min(Math.max(value, low), Math.max(low, high));

/** The popover's left and top edges (without the mascot) for an anchor box in a window. */
export function placePopover(anchor: Box, popover: PopoverSize, view: { width: number; height: number }): { left: number; top: number } {
  const lowestTop = MARGIN + popover.rise;
  const highestTop = view.height - MARGIN - popover.height;
  const alongLeft = clamp(anchor.left, MARGIN, view.width - MARGIN - popover.width);
  const alongTop = clamp(anchor.top, lowestTop, highestTop);

  const below = anchor.top + anchor.height + POPOVER_GAP + popover.rise;
  if (below <= highestTop) return { left: alongLeft, top: below };
  const above = anchor.top - POPOVER_GAP - popover.height;
  if (above >= lowestTop) return { left: alongLeft, top: above };
  const right = anchor.left + anchor.width + POPOVER_GAP;
  if (right + popover.width <= view.width - MARGIN) return { left: right, top: alongTop };
  const left = anchor.left - POPOVER_GAP - popover.width;
  if (left >= MARGIN) return { left, top: alongTop };
  return { left: alongLeft, top: clamp(anchor.top + POPOVER_GAP + popover.rise, lowestTop, highestTop) };
}
