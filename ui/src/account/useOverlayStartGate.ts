// The overlay's sign-in gate: while sign-in is required and nobody is signed in the overlay shows
// nothing and starts nothing; otherwise it starts once, and again whenever the signed-in e-mail
// changes after a start with an e-mail (see shouldReboot).
import { useEffect, useRef, useState } from 'react';
import { applyRemoteConfig, isAuthRequired, shouldReboot } from './authRules';
import { useAuthStore } from './authStore';
import { useAuthEvents } from './useAuthEvents';

/** Null while the overlay must stay empty; else a number that grows with each start-up to run. */
export function useOverlayStartGate(): number | null {
  const phase = useAuthStore((state) => state.phase);
  const email = useAuthStore((state) => state.email);
  useAuthEvents();
  useEffect(() => {
    void applyRemoteConfig();
    void useAuthStore.getState().load();
  }, []);

  const blocked = isAuthRequired() && phase !== 'authed';
  // Without a required sign-in the first render already starts: the overlay draws its page one
  // render sooner, and the e-mail then known counts as the first start's.
  const [boot, setBoot] = useState(blocked ? 0 : 1);
  const lastStartEmail = useRef<string | null | undefined>(blocked ? undefined : email);
  useEffect(() => {
    if (blocked || !shouldReboot(lastStartEmail.current, email)) return;
    lastStartEmail.current = email;
    setBoot((count) => count + 1);
  }, [blocked, email]);
  return blocked || boot === 0 ? null : boot;
}
