// Where focus stands after the control that held it went away: a removed or disabled element
// hands the focus to the page's body, where the keyboard reaches nothing.

/** Whether the focus is nowhere useful: on the body, or on an element since removed or disabled. */
export function focusIsLost(): boolean {
  const active = document.activeElement;
  if (!active || active === document.body || !active.isConnected) return true;
  return active instanceof HTMLButtonElement && active.disabled;
}

/** Moves the focus to `target` when the focus is lost; true when it did. */
export function refocusIfLost(target: HTMLElement | null | undefined): boolean {
  if (!target || !focusIsLost()) return false;
  target.focus();
  return document.activeElement === target;
}
