// Where the pet stands, kept for the next start. Saved after walks, drags and screen changes; a
// full disk is told once, not after every walk, until a save is kept again (a drag, done by hand,
// is always told), and the next move saves the place it then has.
import { savePetPosition } from '../ipc/commands';
import { isDiskFull } from '../ipc/ipcError';
import { reportWriteFailure, useWriteFailureStore } from '../stores/writeFailureStore';

let toldDiskFull = false;

export function savePetPlace(x: number, y: number, { byHand = false } = {}): Promise<void> {
  return savePetPosition(x, y).then(
    () => {
      if (!toldDiskFull) return;
      toldDiskFull = false;
      useWriteFailureStore.getState().dismiss();
    },
    (error: unknown) => {
      if (toldDiskFull && !byHand && isDiskFull(error)) return;
      toldDiskFull = reportWriteFailure(error, 'save_pet_position');
    },
  );
}
