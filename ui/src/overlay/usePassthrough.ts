// Click-through of the overlay: the window ignores the mouse except over elements that match
// the selector (the pet, its bubbles and dialogs).
import { useEffect } from 'react';
import { listenEvent } from '../events/bridge';
import { setCursorPassthrough } from '../ipc/commands';
import { catchUpPetPlace } from './petPlace';
import { useOverlayViewStore } from './useOverlayView';

export function usePassthrough(selector: string): void {
  useEffect(() => {
    let passthrough: boolean | null = null;
    let pressed = false;
    // The pointer in overlay coordinates: the view moves inside the overlay (with a dragged pet,
    // say), so a place in the view goes stale where a place in the overlay does not.
    let pointer: { x: number; y: number } | null = null;
    let frame: number | null = null;
    let stopListening: (() => void) | null = null;
    let alive = true;

    const set = (value: boolean) => {
      if (passthrough === value) return;
      passthrough = value;
      setCursorPassthrough(value).catch((error: unknown) => console.error('set_cursor_passthrough failed', error));
    };
    const check = () => {
      if (pressed || pointer === null) return;
      const { origin } = useOverlayViewStore.getState();
      const element = document.elementFromPoint(pointer.x - origin.x, pointer.y - origin.y);
      set(!element?.closest(selector));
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
    // The overlay window spans the desktop from its top left corner, where the page's screen is.
    const follow = (event: PointerEvent) => {
      pointer = { x: event.screenX - window.screenX, y: event.screenY - window.screenY };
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
    // Checked once the store's other listeners have placed the pet for the new origin; not on the
    // next frame, which a view moving with a walking pet would ask for on every step.
    const stopFollowingView = useOverlayViewStore.subscribe((state, previous) => {
      if (state.origin !== previous.origin) queueMicrotask(check);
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
      if (frame !== null) cancelAnimationFrame(frame);
      document.removeEventListener('pointermove', onMove);
      document.removeEventListener('pointerdown', onDown);
      document.removeEventListener('pointerup', onUp);
      set(true);
    };
  }, [selector]);
}
