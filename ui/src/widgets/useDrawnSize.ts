// The size an element is drawn at, for placing it by its size.
import { useLayoutEffect, useRef, useState, type RefObject } from 'react';
import type { Size } from '../pet/boxPlace';

/**
 * The element given the returned ref, as laid out (padding and border included, before any
 * transform), read after each render, before it is painted; `initial` until it has a height.
 */
export function useDrawnSize<T extends HTMLElement>(initial: Size = { width: 0, height: 0 }): [RefObject<T | null>, Size] {
  const element = useRef<T>(null);
  const [size, setSize] = useState(initial);
  useLayoutEffect(() => {
    const drawn = element.current;
    if (!drawn || drawn.offsetHeight <= 0) return;
    if (drawn.offsetWidth !== size.width || drawn.offsetHeight !== size.height) setSize({ width: drawn.offsetWidth, height: drawn.offsetHeight });
  });
  return [element, size];
}
