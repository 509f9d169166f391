// Where focus stands after the control that held it went away: a removed or disabled element
// hands the focus to the page's body, where the keyboard reaches nothing.

/** Whether the focus is nowhere useful: on the body, or on an element since removed or disabled. */
export function focusIsLost(): boolean {
  const active = document.activeElement;
  if (!active || active === document.body || !active.isConnected) return true;
  return active instanceof HTMLButtonElement && active.disabled;
}

/**
 * The control a screen goes on with from the keyboard (the quiz's answer field, its open options, its
 * way on), marked by the attribute "data-next-control": where the focus goes when what held it
 * before a dialog is gone.
 */
export function nextControl(): HTMLElement | null {
  return document.querySelector<HTMLElement>('[data-next-control]:not([disabled])');
}

/** Moves the focus to `target` when the focus is lost; true when it did. */
export function refocusIfLost(target: HTMLElement | null | undefined): boolean {
  if (!target || !focusIsLost()) return false;
  target.focus();
  return document.activeElement === target;
}
