import { useEffect, type RefObject } from 'react';

/** While open, a mouse press outside every given element calls `close` (Escape is useDialogFocus's). */
export function useDismiss(open: boolean, inside: readonly RefObject<HTMLElement | null>[], close: () => void): void {
  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      const target = event.target as Node;
      if (!inside.some((ref) => ref.current?.contains(target))) close();
    };
    document.addEventListener('mousedown', onPress);
    return () => document.removeEventListener('mousedown', onPress);
    // The refs are stable; `close` only sets state.
  }, [open]);
}
