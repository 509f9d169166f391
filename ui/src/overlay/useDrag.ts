// Dragging the pet: a press that moves more than 5 px drags it, a press that does not is a click.
// Measured in screen coordinates: the view under the pointer moves with the pet.
import { useCallback, type MouseEvent as ReactMouseEvent, type MutableRefObject } from 'react';
import { capture } from '../analytics/analytics';
import { usePetStore } from '../stores/petStore';
import { catchUpPetPlace } from './petPlace';
import { savePetPlace } from './savePetPlace';

const DRAG_THRESHOLD = 5;

export function useDrag(dragging: MutableRefObject<boolean>, onClick: () => void) {
  return useCallback(
    (event: ReactMouseEvent) => {
      if (event.button !== 0) return;
      event.preventDefault();
      const start = { x: event.screenX, y: event.screenY };
      catchUpPetPlace();
      const { petX, petY } = usePetStore.getState();
      let dragged = false;

      const onMove = (move: MouseEvent) => {
        const dx = move.screenX - start.x;
        const dy = move.screenY - start.y;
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
        const x = Math.round(usePetStore.getState().petX);
        const y = Math.round(usePetStore.getState().petY);
        usePetStore.getState().setPetPosition(x, y);
        void savePetPlace(x, y, { byHand: true });
        capture('pet_dragged', {
          distance_px: Math.round(Math.hypot(up.screenX - start.x, up.screenY - start.y)),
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
