// Where the tour's explanation stands beside the element it explains: below it, above it, beside
// it, or, when the element is larger than the room left, over it but beside the part that must stay
// in sight; always wholly inside the window.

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

/** Below, above, right of or left of the box, wholly inside the window; nothing when none has room. */
function beside(box: Box, popover: PopoverSize, view: { width: number; height: number }): { left: number; top: number } | null {
  const lowestTop = MARGIN + popover.rise;
  const highestTop = view.height - MARGIN - popover.height;
  const alongLeft = clamp(box.left, MARGIN, view.width - MARGIN - popover.width);
  const alongTop = clamp(box.top, lowestTop, highestTop);

  const below = box.top + box.height + POPOVER_GAP + popover.rise;
  if (below <= highestTop) return { left: alongLeft, top: below };
  const above = box.top - POPOVER_GAP - popover.height;
  if (above >= lowestTop) return { left: alongLeft, top: above };
  const right = box.left + box.width + POPOVER_GAP;
  if (right + popover.width <= view.width - MARGIN) return { left: right, top: alongTop };
  const left = box.left - POPOVER_GAP - popover.width;
  if (left >= MARGIN) return { left, top: alongTop };
  return null;
}

/**
 * The popover's left and top edges (without the mascot) for an anchor box in a window. An anchor
 * with no room beside it is covered, but not its `keep` part when that has room beside it.
 */
export function placePopover(
  anchor: Box,
  popover: PopoverSize,
  view: { width: number; height: number },
  keep?: Box | null,
): { left: number; top: number } {
  const placed = beside(anchor, popover, view) ?? (keep ? beside(keep, popover, view) : null);
  if (placed) return placed;
  const lowestTop = MARGIN + popover.rise;
  const highestTop = view.height - MARGIN - popover.height;
  const alongLeft = clamp(anchor.left, MARGIN, view.width - MARGIN - popover.width);
  return { left: alongLeft, top: clamp(anchor.top + POPOVER_GAP + popover.rise, lowestTop, highestTop) };
}
