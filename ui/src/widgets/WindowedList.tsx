import { forwardRef, useEffect, useId, useImperativeHandle, useLayoutEffect, useRef, useState, type KeyboardEvent, type ReactNode } from 'react';
import { keyTarget } from './listKeys';

/** Rows drawn beyond each edge of the visible ones, so that a quick scroll shows no gap. */
const OVERSCAN = 8;

export interface WindowedListProps {
  count: number;
  /** Every row is this many pixels high. */
  rowHeight: number;
  renderRow: (index: number) => ReactNode;
  /** Told which rows (first, last excluded) are drawn, whenever that changes. */
  onRange?: (first: number, last: number) => void;
  /** The list's name, read out when it takes the focus. */
  label: string;
  /** Whether a row can be the current one; the others (headings) are passed over. */
  isOption: (index: number) => boolean;
  /** The row's action, run by Enter or Space on the current row; its controls take no tab stop of their own. */
  onActivate?: (index: number) => void;
  className?: string;
}

export interface WindowedListHandle {
  /** The rows wholly or partly in view (first, last excluded). */
  visibleRows(): [number, number];
  /** Moves the view and the current row by `rows`, as when the rows above them changed. */
  shift(rows: number): void;
}

/**
 * A list of any length in a scroll box of its own that draws only the rows in view: the page holds
 * a few dozen rows whatever `count` is, placed at their offsets inside one tall spacer. It is one
 * tab stop, a list box whose current row the arrow keys, Page Up/Down, Home and End move and keep
 * in view, as the box itself always stays to take the keys whatever rows are drawn. Enter and Space
 * run the current row's action, so the buttons inside rows are out of the tab order.
 */
export const WindowedList = forwardRef<WindowedListHandle, WindowedListProps>(function WindowedList(
  { count, rowHeight, renderRow, onRange, label, isOption, onActivate, className = '' },
  handle,
) {
  const box = useRef<HTMLDivElement>(null);
  const [scrollTop, setScrollTop] = useState(0);
  const [height, setHeight] = useState(0);
  const [current, setCurrent] = useState<number | null>(null);
  const idPrefix = useId();
  const rowId = (index: number) => `${idPrefix}row-${index}`;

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

  const scrollTo = (top: number) => {
    const element = box.current;
    if (!element) return;
    element.scrollTop = Math.max(0, top);
    setScrollTop(element.scrollTop);
  };

  useImperativeHandle(handle, () => ({
    visibleRows: () => {
      const top = box.current?.scrollTop ?? scrollTop;
      return [Math.min(count, Math.floor(top / rowHeight)), Math.min(count, Math.ceil((top + height) / rowHeight))];
    },
    shift: (rows) => {
      scrollTo((box.current?.scrollTop ?? scrollTop) + rows * rowHeight);
      setCurrent((row) => (row === null ? null : Math.max(0, Math.min(count - 1, row + rows))));
    },
  }));

  const first = Math.max(0, Math.min(count, Math.floor(scrollTop / rowHeight)) - OVERSCAN);
  const last = Math.min(count, Math.ceil((scrollTop + height) / rowHeight) + OVERSCAN);
  const shownCurrent = current !== null && current < count ? current : null;

  useEffect(() => onRange?.(first, last), [first, last, onRange]);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (onActivate && shownCurrent !== null && (event.key === 'Enter' || event.key === ' ')) {
      event.preventDefault();
      onActivate(shownCurrent);
      return;
    }
    const perView = Math.max(1, Math.floor(height / rowHeight));
    const from = shownCurrent ?? Math.min(count - 1, Math.ceil(scrollTop / rowHeight));
    const target = keyTarget(event.key, { from, hasCurrent: shownCurrent !== null, count, perView, isOption });
    if (target === undefined) return;
    event.preventDefault();
    setCurrent(target);
    const top = target * rowHeight;
    if (top < scrollTop) scrollTo(top);
    else if (top + rowHeight > scrollTop + height) scrollTo(top + rowHeight - height);
  };

  const rows: ReactNode[] = [];
  for (let index = first; index < last; index++) {
    const option = isOption(index);
    rows.push(
      <li
        key={index}
        id={option ? rowId(index) : undefined}
        role={option ? 'option' : 'presentation'}
        aria-selected={option ? index === shownCurrent : undefined}
        className={`windowed-list__row${index === shownCurrent ? ' windowed-list__row--current' : ''}`}
        style={{ top: index * rowHeight, height: rowHeight }}
        onMouseDown={
          option
            ? (event) => {
                setCurrent(index);
                // A row's button is reached through the list: the focus stays on the list box.
                if ((event.target as Element).closest('button')) {
                  event.preventDefault();
                  box.current?.focus();
                }
              }
            : undefined
        }
      >
        {renderRow(index)}
      </li>,
    );
  }
  return (
    <div
      ref={box}
      className={`windowed-list ${className}`.trim()}
      role="listbox"
      tabIndex={0}
      aria-label={label}
      aria-activedescendant={shownCurrent !== null && shownCurrent >= first && shownCurrent < last ? rowId(shownCurrent) : undefined}
      onKeyDown={onKeyDown}
      onScroll={(event) => setScrollTop(event.currentTarget.scrollTop)}
    >
      <ul role="presentation" className="windowed-list__spacer" style={{ height: count * rowHeight }}>
        {rows}
      </ul>
    </div>
  );
});
