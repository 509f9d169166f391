// When the user last moved the pointer, clicked, typed or scrolled in this window, for clips that
// rest while nobody uses the window: each frame they draw costs a repaint of the whole window.

const INPUT_EVENTS = ['pointermove', 'pointerdown', 'keydown', 'wheel'] as const;

let lastInputAt = -Infinity;
const listeners = new Set<() => void>();
let watching = false;

function heard() {
  lastInputAt = performance.now();
  for (const listener of [...listeners]) listener();
}

function watch() {
  if (watching || typeof window === 'undefined') return;
  watching = true;
  for (const name of INPUT_EVENTS) window.addEventListener(name, heard, { passive: true, capture: true });
}

/** The performance.now() of the last input in this window; -Infinity before any. */
export function lastUserInputAt(): number {
  watch();
  return lastInputAt;
}

/** Calls `listener` on the next inputs until the returned function is called. */
export function onUserInput(listener: () => void): () => void {
  watch();
  listeners.add(listener);
  return () => listeners.delete(listener);
}
