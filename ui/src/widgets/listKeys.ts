// Where a key moves the current row of a list box whose rows are all one height.

export interface ListKeyContext {
  /** The current row, or the first row in view when there is none yet. */
  from: number;
  hasCurrent: boolean;
  count: number;
  /** Rows a page holds. */
  perView: number;
  isOption: (index: number) => boolean;
}

/** The nearest option from `index` in `step`'s direction (itself included), or undefined. */
function optionFrom(index: number, step: 1 | -1, { count, isOption }: ListKeyContext): number | undefined {
  for (let at = Math.max(0, Math.min(count - 1, index)); at >= 0 && at < count; at += step) if (isOption(at)) return at;
  return undefined;
}

/**
 * The row `key` makes current, or undefined for a key the list leaves alone. The first arrow press
 * makes the row in view current; a jump that lands on a heading goes on to the nearest option.
 */
export function keyTarget(key: string, context: ListKeyContext): number | undefined {
  const { from, hasCurrent, count, perView } = context;
  if (count === 0) return undefined;
  const toward = (index: number, step: 1 | -1) => optionFrom(index, step, context) ?? optionFrom(index, step === 1 ? -1 : 1, context);
  switch (key) {
    case 'ArrowDown':
      return hasCurrent ? (optionFrom(from + 1, 1, context) ?? from) : toward(from, 1);
    case 'ArrowUp':
      return hasCurrent ? (optionFrom(from - 1, -1, context) ?? from) : toward(from, -1);
    case 'PageDown':
      return toward(from + perView, 1);
    case 'PageUp':
      return toward(from - perView, -1);
    case 'Home':
      return toward(0, 1);
    case 'End':
      return toward(count - 1, -1);
    default:
      return undefined;
  }
}
