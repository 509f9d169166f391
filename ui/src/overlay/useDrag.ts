// Dragging the pet: a press that moves more than 5 px drags it, a press that does not is a click.
// Measured in the overlay's coordinates, which neither the view moving with the pet under the
// pointer nor the pointer crossing to another monitor shifts.
import { useCallback, type MouseEvent as ReactMouseEvent, type MutableRefObject } from 'react';
import { capture } from '../analytics/analytics';
import { usePetStore } from '../stores/petStore';
import { catchUpPetPlace } from './petPlace';
import { savePetPlace } from './savePetPlace';
import { pointerInOverlay } from './useOverlayView';

const DRAG_THRESHOLD = 5;

type Point = { x: number; y: number };

/**
 * The pointer of a later event in the overlay. While it is on the primary monitor, where the pet is
 * pressed, from the screen's coordinates less their offset at the press: unlike the view's own, they
 * do not wait for the shell to move the view with the pet. On another monitor the toolkit counts the
 * screen's from that monitor's corner instead, and the view's own plus its origin serve.
 */
function pointerFrom(press: MouseEvent | ReactMouseEvent, start: Point): (event: MouseEvent) => Point {
  const offset = { x: press.screenX - start.x, y: press.screenY - start.y };
  const p = usePetStore.getState();
  const onPrimary = ({ x, y }: Point) =>
    x >= p.primaryOffsetX && y >= p.primaryOffsetY && x < p.primaryOffsetX + p.primaryWidth && y < p.primaryOffsetY + p.primaryHeight;
  const pressedOnPrimary = onPrimary(start);
  return (event) => {
    const fromScreen = { x: event.screenX - offset.x, y: event.screenY - offset.y };
    return pressedOnPrimary && onPrimary(fromScreen) ? fromScreen : pointerInOverlay(event);
  };
}

export function useDrag(dragging: MutableRefObject<boolean>, onClick: () => void) {
  return useCallback(
    (event: ReactMouseEvent) => {
      if (event.button !== 0) return;
      event.preventDefault();
      catchUpPetPlace();
      const start = pointerInOverlay(event);
      const pointerAt = pointerFrom(event, start);
      const { petX, petY } = usePetStore.getState();
      let dragged = false;

      const onMove = (move: MouseEvent) => {
        const at = pointerAt(move);
        const dx = at.x - start.x;
        const dy = at.y - start.y;
        if (!dragged && Math.hypot(dx, dy) <= DRAG_THRESHOLD) return;
        dragged = true;
        dragging.current = true;
        usePetStore.getState().setPetPosition(petX + dx, petY + dy);
      };
      const onUp = (up: MouseEvent) => {
        document.removeEventListener('mousemove', onMove);
        document.removeEventListener('mouseup', onUp);
        if (!dragged) {
          onClick();
          return;
        }
        dragging.current = false;
        const end = pointerAt(up);
        const x = Math.round(usePetStore.getState().petX);
        const y = Math.round(usePetStore.getState().petY);
        usePetStore.getState().setPetPosition(x, y);
        void savePetPlace(x, y, { byHand: true });
        capture('pet_dragged', {
          distance_px: Math.round(Math.hypot(end.x - start.x, end.y - start.y)),
          final_x: x,
          final_y: y,
        });
      };
      document.addEventListener('mousemove', onMove);
      document.addEventListener('mouseup', onUp);
    },
    [dragging, onClick],
  );
}
