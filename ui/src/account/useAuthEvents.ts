import { subscription, useSubscriptions } from '../events/useSubscriptions';
import { useAuthStore } from './authStore';

/** Keeps this window's sign-in state in step with "auth://changed" while mounted. */
export function useAuthEvents(): void {
  useSubscriptions(() => [
    subscription('auth://changed', (payload) => {
      const store = useAuthStore.getState();
      if (payload.logged_in) store.setLoggedIn(payload.email);
      else store.setAnon();
    }),
  ]);
}
