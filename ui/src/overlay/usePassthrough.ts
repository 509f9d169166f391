// Click-through of the overlay: the window ignores the mouse except over elements that match
// the selector (the pet, its bubbles and dialogs).
import { useEffect } from 'react';
import { listenEvent } from '../events/bridge';
import { setCursorPassthrough } from '../ipc/commands';
import { useOverlayViewStore } from './useOverlayView';

export function usePassthrough(selector: string): void {
  useEffect(() => {
    let passthrough: boolean | null = null;
    let pressed = false;
    let last = { x: 0, y: 0 };
    let frame: number | null = null;
    let stopListening: (() => void) | null = null;
    let alive = true;

    const set = (value: boolean) => {
      if (passthrough === value) return;
      passthrough = value;
      setCursorPassthrough(value).catch((error: unknown) => console.error('set_cursor_passthrough failed', error));
    };
    const check = (x: number, y: number) => {
      const element = document.elementFromPoint(x, y);
      set(!element?.closest(selector));
    };
    const onMove = (event: PointerEvent) => {
      last = { x: event.clientX, y: event.clientY };
      if (pressed || frame !== null) return;
      const { x, y } = last;
      frame = requestAnimationFrame(() => {
        frame = null;
        check(x, y);
      });
    };
    const onDown = (event: PointerEvent) => {
      last = { x: event.clientX, y: event.clientY };
      if (!(event.target instanceof Element) || !event.target.closest(selector)) return;
      pressed = true;
      set(false);
    };
    const onUp = () => {
      if (!pressed) return;
      pressed = false;
      check(last.x, last.y);
    };

    set(true);
    document.addEventListener('pointermove', onMove);
    document.addEventListener('pointerdown', onDown);
    document.addEventListener('pointerup', onUp);
    // The cursor comes in overlay coordinates; the view may cover only part of the overlay.
    listenEvent('app://global-mouse', ({ x, y }) => {
      const { origin } = useOverlayViewStore.getState();
      if (!pressed) check(x - origin.x, y - origin.y);
    })
      .then((stop) => {
        if (alive) stopListening = stop;
        else stop();
      })
      .catch((error: unknown) => console.error('listen app://global-mouse failed', error));

    return () => {
      alive = false;
      stopListening?.();
      if (frame !== null) cancelAnimationFrame(frame);
      document.removeEventListener('pointermove', onMove);
      document.removeEventListener('pointerdown', onDown);
      document.removeEventListener('pointerup', onUp);
      set(true);
    };
  }, [selector]);
}
