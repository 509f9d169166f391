// Broadcasts that other screens send to wake, feed or update the pet.
import type { PetState } from '../ipc/records';
import { broadcast } from './bridge';

/** Makes the overlay pick a card now instead of at the back end's next due-card tick. */
export function wakeOverlayNow(): void {
  broadcast('pet://vocab-updated', {});
  broadcast('pet://due-card-ready', { has_due: true, no_card_reason: null, next_due_at: null });
}

export function requestFeedNow(cardIds: number[]): void {
  broadcast('pet://feed-now', cardIds.length > 0 ? { cardIds } : {});
}

export function broadcastPetState(petState: PetState): void {
  broadcast('pet://state-changed', { pet_state: petState });
}
