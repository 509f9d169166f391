// The overlay's screen: the desktop's size and the primary monitor's place, as the back end gives
// them at start and again whenever a monitor comes, goes or changes its size.
import type { ScreenSize } from '../ipc/records';
import { usePetStore } from '../stores/petStore';
import { catchUpPetPlace } from './petPlace';
import { savePetPlace } from './savePetPlace';

const pet = () => usePetStore.getState();

export function applyScreenSize(s: ScreenSize): void {
  pet().setScreenSize(s.width, s.height, s.menu_bar_height, s.primary_offset_x, s.primary_offset_y, s.primary_width, s.primary_height);
}

/**
 * The screens changed: the pet's world takes the new size, which pulls a pet left off it back on
 * (the position clamp follows the store); a pet that had to move is saved where it now stands, so
 * a restart finds it there too.
 */
export function followScreenChange(s: ScreenSize): void {
  catchUpPetPlace();
  const before = { x: pet().petX, y: pet().petY };
  applyScreenSize(s);
  const { petX, petY } = pet();
  if (petX === before.x && petY === before.y) return;
  void savePetPlace(Math.round(petX), Math.round(petY));
}
