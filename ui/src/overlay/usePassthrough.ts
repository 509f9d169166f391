// Click-through of the overlay: the window ignores the mouse except over elements that match
// the selector (the pet, its bubbles and dialogs).
import { useEffect } from 'react';
import { listenEvent } from '../events/bridge';
import { setCursorPassthrough } from '../ipc/commands';
import { catchUpPetPlace } from './petPlace';
import { pointerInOverlay, useOverlayViewStore } from './useOverlayView';

/** The longest the view is awaited at the size the page draws for. */
const RESIZE_WAIT_MS = 500;

export function usePassthrough(selector: string): void {
  useEffect(() => {
    let passthrough: boolean | null = null;
    let pressed = false;
    // The pointer in overlay coordinates: the view moves inside the overlay (with a dragged pet,
    // say), so a place in the view goes stale where a place in the overlay does not.
    let pointer: { x: number; y: number } | null = null;
    let frame: number | null = null;
    let watching: number | null = null;
    let stopListening: (() => void) | null = null;
    let alive = true;

    const set = (value: boolean) => {
      if (passthrough === value) return;
      passthrough = value;
      setCursorPassthrough(value).catch((error: unknown) => console.error('set_cursor_passthrough failed', error));
      if (!value) watchUnderPointer();
    };
    // A pointer at rest tells nothing, yet the pet can walk away from under it (or a box close):
    // while the overlay takes the mouse, what lies under the pointer is checked on every frame.
    const watchUnderPointer = () => {
      if (watching !== null) return;
      watching = requestAnimationFrame(() => {
        watching = null;
        if (passthrough !== false) return;
        checkNow();
        if (passthrough === false) watchUnderPointer();
      });
    };
    // While the shell resizes the view, the page draws for one size and is shown in another (a
    // dialog or the wake card opened or closed): a point beyond the view it is shown in may be on
    // the pet in the one it draws for, so such a point lets no click through until both agree, or
    // until a view the shell left as it was has been awaited long enough.
    let mismatchSince: number | null = null;
    let mismatchWait: ReturnType<typeof setTimeout> | null = null;
    const sizesAgree = () => {
      const { size } = useOverlayViewStore.getState();
      if (size === null || (size.width === window.innerWidth && size.height === window.innerHeight)) {
        mismatchSince = null;
        return true;
      }
      if (mismatchSince === null) {
        mismatchSince = performance.now();
        if (mismatchWait !== null) clearTimeout(mismatchWait);
        mismatchWait = setTimeout(() => {
          mismatchWait = null;
          checkNow();
        }, RESIZE_WAIT_MS);
      }
      return performance.now() - mismatchSince >= RESIZE_WAIT_MS;
    };
    const check = () => {
      if (pressed || pointer === null) return;
      const { origin } = useOverlayViewStore.getState();
      const [x, y] = [pointer.x - origin.x, pointer.y - origin.y];
      const over = Boolean(document.elementFromPoint(x, y)?.closest(selector));
      const beyondView = x < 0 || y < 0 || x >= window.innerWidth || y >= window.innerHeight;
      if (!over && beyondView && !sizesAgree()) return;
      set(!over);
    };
    // The view follows the shell's pet; the page's idea of where it stands is brought to now first.
    const checkNow = () => {
      catchUpPetPlace();
      check();
    };
    const checkNextFrame = () => {
      if (frame !== null) return;
      frame = requestAnimationFrame(() => {
        frame = null;
        checkNow();
      });
    };
    const follow = (event: PointerEvent) => {
      catchUpPetPlace();
      pointer = pointerInOverlay(event);
    };
    const onMove = (event: PointerEvent) => {
      follow(event);
      checkNextFrame();
    };
    const onDown = (event: PointerEvent) => {
      follow(event);
      if (!(event.target instanceof Element) || !event.target.closest(selector)) return;
      pressed = true;
      set(false);
    };
    // A click can open or close what lies under the pointer, and a drag moves the view after the
    // release: checked at once and again once the page has drawn, without waiting for a motion.
    const onUp = (event: PointerEvent) => {
      follow(event);
      if (!pressed) return;
      pressed = false;
      checkNow();
      checkNextFrame();
    };

    set(true);
    document.addEventListener('pointermove', onMove);
    document.addEventListener('pointerdown', onDown);
    document.addEventListener('pointerup', onUp);
    window.addEventListener('resize', checkNow);
    // Checked once the store's other listeners have placed the pet for the new origin; not on the
    // next frame, which a view moving with a walking pet would ask for on every step.
    const stopFollowingView = useOverlayViewStore.subscribe((state, previous) => {
      if (state.origin !== previous.origin || state.size !== previous.size) queueMicrotask(check);
    });
    listenEvent('app://global-mouse', (at) => {
      pointer = at;
      checkNow();
    })
      .then((stop) => {
        if (alive) stopListening = stop;
        else stop();
      })
      .catch((error: unknown) => console.error('listen app://global-mouse failed', error));

    return () => {
      alive = false;
      stopListening?.();
      stopFollowingView();
      window.removeEventListener('resize', checkNow);
      if (mismatchWait !== null) clearTimeout(mismatchWait);
      if (frame !== null) cancelAnimationFrame(frame);
      if (watching !== null) cancelAnimationFrame(watching);
      document.removeEventListener('pointermove', onMove);
      document.removeEventListener('pointerdown', onDown);
      document.removeEventListener('pointerup', onUp);
      set(true);
    };
  }, [selector]);
}
