import { useEffect, type RefObject } from 'react';

/**
 * While open, a mouse press outside every given element, or the focus moving outside them (Tab
 * past a menu's last item), calls `close`. Escape is useDialogFocus's.
 */
export function useDismiss(open: boolean, inside: readonly RefObject<HTMLElement | null>[], close: () => void): void {
  useEffect(() => {
    if (!open) return;
    const onOutside = (event: Event) => {
      const target = event.target as Node;
      if (!inside.some((ref) => ref.current?.contains(target))) close();
    };
    document.addEventListener('mousedown', onOutside);
    document.addEventListener('focusin', onOutside);
    return () => {
      document.removeEventListener('mousedown', onOutside);
      document.removeEventListener('focusin', onOutside);
    };
    // The refs are stable; `close` only sets state.
  }, [open]);
}
