import { useEffect, useLayoutEffect, useRef, useState, type ReactNode } from 'react';

/** Rows drawn beyond each edge of the visible ones, so that a quick scroll shows no gap. */
const OVERSCAN = 8;

export interface WindowedListProps {
  count: number;
  /** Every row is this many pixels high. */
  rowHeight: number;
  renderRow: (index: number) => ReactNode;
  rowKey: (index: number) => string | number;
  /** Told which rows (first, last excluded) are drawn, whenever that changes. */
  onRange?: (first: number, last: number) => void;
  className?: string;
}

/**
 * A list of any length in a scroll box of its own that draws only the rows in view: the page holds
 * a few dozen rows whatever `count` is, placed at their offsets inside one tall spacer.
 */
export function WindowedList({ count, rowHeight, renderRow, rowKey, onRange, className = '' }: WindowedListProps) {
  const box = useRef<HTMLDivElement>(null);
  const [scrollTop, setScrollTop] = useState(0);
  const [height, setHeight] = useState(0);

  useLayoutEffect(() => {
    const element = box.current;
    if (!element) return;
    const measure = () => setHeight(element.clientHeight);
    measure();
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  const first = Math.max(0, Math.min(count, Math.floor(scrollTop / rowHeight)) - OVERSCAN);
  const last = Math.min(count, Math.ceil((scrollTop + height) / rowHeight) + OVERSCAN);

  useEffect(() => onRange?.(first, last), [first, last, onRange]);

  const rows: ReactNode[] = [];
  for (let index = first; index < last; index++) {
    rows.push(
      <li key={rowKey(index)} className="windowed-list__row" style={{ top: index * rowHeight, height: rowHeight }}>
        {renderRow(index)}
      </li>,
    );
  }
  return (
    <div ref={box} className={`windowed-list ${className}`.trim()} onScroll={(event) => setScrollTop(event.currentTarget.scrollTop)}>
      <ul className="windowed-list__spacer" style={{ height: count * rowHeight }}>
        {rows}
      </ul>
    </div>
  );
}
