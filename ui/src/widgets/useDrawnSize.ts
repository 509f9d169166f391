// The size an element is drawn at, for placing it by its size.
import { useLayoutEffect, useRef, useState, type RefObject } from 'react';
import type { Size } from '../pet/boxPlace';

/**
 * The element given the returned ref, as laid out (padding and border included, before any
 * transform): read before each paint of its owner and again whenever it is drawn at another size
 * without its owner rendering (content loaded later, fonts, another language); `initial` until it
 * has a height.
 */
export function useDrawnSize<T extends HTMLElement>(initial: Size = { width: 0, height: 0 }): [RefObject<T | null>, Size] {
  const element = useRef<T>(null);
  const [size, setSize] = useState(initial);
  const read = useRef(() => {
    const drawn = element.current;
    if (!drawn || drawn.offsetHeight <= 0) return;
    const width = drawn.offsetWidth;
    const height = drawn.offsetHeight;
    setSize((last) => (last.width === width && last.height === height ? last : { width, height }));
  }).current;
  useLayoutEffect(read);
  useLayoutEffect(() => {
    const drawn = element.current;
    if (!drawn || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(read);
    observer.observe(drawn, { box: 'border-box' });
    return () => observer.disconnect();
  }, [read]);
  return [element, size];
}
