// One clock for everything that moves on the overlay: pet steps and clip frames run in the same
// timer task, so the window paints once for both, at the 12 frames a second the pet's clips are
// drawn at. Nothing ticks while nobody listens (a sleeping pet wakes nothing) or nobody can see
// the page (a closed settings window).

/** One tick per frame of a 12 fps clip: every clip frame lands on a step. */
export const TICK_MS = 1000 / 12;

type Listener = (now: number) => void;

const listeners = new Set<Listener>();
/** Run after every listener of the tick, so they see what it moved and drew. */
const endListeners = new Set<Listener>();
const listening = () => listeners.size + endListeners.size > 0;
let timer: ReturnType<typeof setTimeout> | null = null;

let nextAt = -Infinity;

const hidden = () => typeof document !== 'undefined' && document.visibilityState === 'hidden';
let watchingVisibility = false;

function schedule() {
  if (timer !== null || !listening()) return;
  if (hidden()) {
    if (!watchingVisibility && typeof document !== 'undefined') {
      watchingVisibility = true;
      document.addEventListener('visibilitychange', schedule);
    }
    return;
  }
  // A steady cadence keeps steps and frames in phase; after a pause the first tick comes at once.
  const now = performance.now();
  nextAt = Math.min(Math.max(nextAt + TICK_MS, now), now + TICK_MS);
  timer = setTimeout(tick, Math.ceil(nextAt - now));
}

function tick() {
  timer = null;
  const now = performance.now();
  for (const listener of [...listeners, ...endListeners]) listener(now);
  schedule();
}

function listen(set: Set<Listener>, listener: Listener): () => void {
  set.add(listener);
  schedule();
  return () => {
    set.delete(listener);
    if (!listening() && timer !== null) {
      clearTimeout(timer);
      timer = null;
    }
  };
}

/** Calls `listener` on every tick until the returned function is called. */
export const onFrameTick = (listener: Listener) => listen(listeners, listener);

/**
 * Like onFrameTick, but after every onFrameTick listener of the tick, whenever either joined: what
 * measures the page sees the steps and clip frames of this tick, not of the one before.
 */
export const onFrameTickEnd = (listener: Listener) => listen(endListeners, listener);

/**
 * The frame a clip of `totalFrames` at `frameRate` shows `elapsedMs` after it started: it wraps
 * when looping and holds the last frame otherwise.
 */
export function clipFrameAt(elapsedMs: number, frameRate: number, totalFrames: number, loop: boolean): number {
  const frames = Math.max(1, Math.floor(totalFrames));
  const frame = Math.max(0, Math.floor((elapsedMs * frameRate) / 1000 + 1e-6));
  return loop ? frame % frames : Math.min(frame, frames - 1);
}
