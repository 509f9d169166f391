// The sign-in state of one window: not persisted; windows converge through "auth://changed".
import { create } from 'zustand';
import { authMe, getAuthStatus } from '../ipc/commands';
import type { AuthMe } from '../ipc/records';
import type { AuthPhase } from './authRules';

interface AuthState {
  phase: AuthPhase;
  email: string | null;
  name: string | null;
  profile: AuthMe | null;
  load(): Promise<void>;
  loadProfile(): Promise<void>;
  setLoggedIn(email: string | null): void;
  setAnon(): void;
}

export const useAuthStore = create<AuthState>()((set, get) => ({
  phase: 'checking',
  email: null,
  name: null,
  profile: null,
  async load() {
    try {
      const status = await getAuthStatus();
      set({ phase: status.logged_in ? 'authed' : 'anon', email: status.email });
    } catch {
      set({ phase: 'anon', email: null });
    }
  },
  async loadProfile() {
    const askedFor = get().email;
    try {
      const profile = await authMe();
      // A reply that comes back after the account changed belongs to the previous one.
      if (get().email === askedFor) set({ name: profile.name, profile });
    } catch {
      // The page keeps what it shows; an expired session arrives as "auth://changed".
    }
  },
  setLoggedIn(email) {
    // Another account's name and devices must not stay on show while its own profile loads.
    if (email === get().email) set({ phase: 'authed' });
    else set({ phase: 'authed', email, name: null, profile: null });
  },
  setAnon() {
    set({ phase: 'anon', email: null, name: null, profile: null });
  },
}));

export function resetAuthStore(): void {
  useAuthStore.setState({ phase: 'checking', email: null, name: null, profile: null });
}
