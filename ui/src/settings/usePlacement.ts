import { useLayoutEffect, useState, type RefObject } from 'react';

/** The anchor's rectangle, read again whenever the window is resized. */
export function useAnchorRect(anchor: RefObject<HTMLElement | null>, active: boolean): DOMRect | null {
  const [rect, setRect] = useState<DOMRect | null>(null);
  useLayoutEffect(() => {
    if (!active) return;
    const place = () => setRect(anchor.current?.getBoundingClientRect() ?? null);
    place();
    window.addEventListener('resize', place);
    return () => window.removeEventListener('resize', place);
  }, [anchor, active]);
  return rect;
}
