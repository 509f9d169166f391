// Measures what floats above the pet (its bubbles and boards) so the overlay's view can cover it:
// they come and go, and change size, without the pet moving.
import { useEffect, type RefObject } from 'react';
import { useOverlayViewStore } from './useOverlayView';
import { sameRect, type ViewRect } from './viewRect';

const ABOVE = ':scope > .pet-above';

/** The union of the pet's `.pet-above` children, relative to the pet's box; null when none. */
export function measureAbove(pet: HTMLElement): ViewRect | null {
  const base = pet.getBoundingClientRect();
  let union: { left: number; top: number; right: number; bottom: number } | null = null;
  for (const element of pet.querySelectorAll(ABOVE)) {
    const box = element.getBoundingClientRect();
    union = union
      ? { left: Math.min(union.left, box.left), top: Math.min(union.top, box.top), right: Math.max(union.right, box.right), bottom: Math.max(union.bottom, box.bottom) }
      : { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
  }
  if (!union) return null;
  return { x: union.left - base.left, y: union.top - base.top, width: union.right - union.left, height: union.bottom - union.top };
}

export function useAboveBox(pet: RefObject<HTMLElement | null>): void {
  useEffect(() => {
    const element = pet.current;
    if (!element) return;
    const resize = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(() => measure());
    const measure = () => {
      const above = measureAbove(element);
      const current = useOverlayViewStore.getState().above;
      if (above === current || (above && current && sameRect(above, current))) return;
      useOverlayViewStore.getState().setAbove(above);
    };
    // Their size, and their class (the side they are aligned to), can change while they stay.
    const restyled = new MutationObserver(() => measure());
    const watch = () => {
      resize?.disconnect();
      restyled.disconnect();
      // A pet of another size centres its boards elsewhere.
      resize?.observe(element);
      for (const child of element.querySelectorAll(ABOVE)) {
        resize?.observe(child);
        restyled.observe(child, { attributes: true, attributeFilter: ['class', 'style'] });
      }
      measure();
    };
    const children = new MutationObserver(watch);
    children.observe(element, { childList: true });
    watch();
    return () => {
      children.disconnect();
      restyled.disconnect();
      resize?.disconnect();
      useOverlayViewStore.getState().setAbove(null);
    };
  }, [pet]);
}
