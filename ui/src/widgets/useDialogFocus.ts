// Keyboard rules shared by every dialog: focus moves in when it opens, Tab and Shift+Tab go round
// inside it, Escape closes it, and focus goes back to what opened it. Only the dialog opened last
// answers the keys, so a confirmation over a dialog closes first.
import { useEffect, useRef, type RefObject } from 'react';

const FOCUSABLE = [
  'a[href]',
  'button:not([disabled])',
  'input:not([disabled]):not([type="hidden"])',
  'select:not([disabled])',
  'textarea:not([disabled])',
  '[tabindex]:not([tabindex="-1"])',
].join(',');

const openDialogs: object[] = [];

export function focusableIn(container: HTMLElement): HTMLElement[] {
  return [...container.querySelectorAll<HTMLElement>(FOCUSABLE)].filter(
    (element) => !element.closest('[hidden]') && getComputedStyle(element).visibility !== 'hidden' && getComputedStyle(element).display !== 'none',
  );
}

/** Moves the focus to the first element marked `data-autofocus`, else the first focusable one, else the container. */
export function focusFirstIn(container: HTMLElement): void {
  const target = container.querySelector<HTMLElement>('[data-autofocus]') ?? focusableIn(container)[0] ?? container;
  if (target === container && !container.hasAttribute('tabindex')) container.tabIndex = -1;
  target.focus();
}

export interface DialogFocusOptions {
  /** Whether Tab stays inside (a modal dialog) or may leave it (a part of the page, such as an edited row). */
  trap?: boolean;
  /** Whether focus moves in when it opens; a dialog that puts it on its own field says no. */
  takeFocus?: boolean;
  /** Where the focus goes on closing when what opened the dialog is gone, or was nothing. */
  fallback?: () => HTMLElement | null;
}

/** While `open`, applies the keyboard rules to the element in `ref`; focusFirstIn picks what takes the focus. */
export function useDialogFocus(
  ref: RefObject<HTMLElement | null>,
  open: boolean,
  onEscape: () => void,
  { trap = true, takeFocus = true, fallback }: DialogFocusOptions = {},
): void {
  const escape = useRef(onEscape);
  escape.current = onEscape;
  const elsewhere = useRef(fallback);
  elsewhere.current = fallback;
  // Read while drawing, before the commit: a child's autoFocus moves the focus during the commit,
  // ahead of every effect of this hook, and the opener would be lost.
  const opener = useRef<HTMLElement | null | undefined>(undefined);
  if (!open) opener.current = undefined;
  else if (opener.current === undefined) opener.current = document.activeElement instanceof HTMLElement ? document.activeElement : null;

  useEffect(() => {
    if (!open) return;
    const token = {};
    openDialogs.push(token);
    const returnTo = opener.current;
    const isTop = () => openDialogs[openDialogs.length - 1] === token;

    let focusTimer: ReturnType<typeof setTimeout> | undefined;
    const focusInside = () => {
      const container = ref.current;
      if (!container) {
        focusTimer = setTimeout(focusInside, 16);
        return;
      }
      if (!container.contains(document.activeElement)) focusFirstIn(container);
    };
    if (takeFocus) focusInside();

    const onKey = (event: KeyboardEvent) => {
      const container = ref.current;
      if (!container || !isTop() || event.defaultPrevented) return;
      if (event.key === 'Escape') {
        event.preventDefault();
        escape.current();
        return;
      }
      if (event.key !== 'Tab' || !trap) return;
      const items = focusableIn(container);
      if (items.length === 0) {
        event.preventDefault();
        return;
      }
      const at = items.indexOf(document.activeElement as HTMLElement);
      const next = event.shiftKey ? (at <= 0 ? items.length - 1 : at - 1) : at === items.length - 1 || at === -1 ? 0 : at + 1;
      event.preventDefault();
      items[next].focus();
    };
    document.addEventListener('keydown', onKey);

    return () => {
      clearTimeout(focusTimer);
      document.removeEventListener('keydown', onKey);
      openDialogs.splice(openDialogs.indexOf(token), 1);
      const focusLeftWithDialog = !document.activeElement || document.activeElement === document.body || ref.current?.contains(document.activeElement);
      if (!focusLeftWithDialog) return;
      const back = returnTo?.isConnected && returnTo !== document.body ? returnTo : elsewhere.current?.();
      back?.focus();
    };
  }, [open, ref, trap, takeFocus]);
}
