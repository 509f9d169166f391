// The settings window's view of the pet follows reviews made in the overlay and synced ones.
import { getPetState } from '../ipc/commands';
import { usePetStore } from '../stores/petStore';
import { subscription, useSubscriptions } from './useSubscriptions';

const pet = () => usePetStore.getState();

export function usePetStateSync(): void {
  useSubscriptions(() => [
    subscription('pet://hunger-update', ({ hunger_level }) => pet().setHungerLevel(hunger_level)),
    subscription('pet://state-changed', ({ pet_state }) => pet().hydrateFromBackend(pet_state)),
    subscription('sync://status-changed', ({ ok }) => {
      if (!ok) return;
      getPetState()
        .then((state) => pet().hydrateFromBackend(state))
        .catch((error: unknown) => console.error('get_pet_state after sync failed', error));
    }),
  ]);
}
