// Demands sign-in before its children show: the window roots wrap their content in it when the
// service's configuration requires an account.
import { useEffect, type ReactNode } from 'react';
import { useT } from '../i18n/catalogue';
import { decideGate } from './authRules';
import { useAuthStore } from './authStore';
import { SignedOutScreens, type SignedOutScreen } from './SignedOutScreens';
import { useAuthEvents } from './useAuthEvents';

export function AuthGate({ children, initialScreen = 'login' }: { children: ReactNode; initialScreen?: SignedOutScreen }) {
  const T = useT();
  const phase = useAuthStore((state) => state.phase);
  useAuthEvents();
  useEffect(() => {
    void useAuthStore.getState().load();
  }, []);
  const gate = decideGate(phase);
  if (gate === 'loading') return <p className="auth-loading">{T.authLoadingGate}</p>;
  if (gate === 'login') return <SignedOutScreens initialScreen={initialScreen} />;
  return <>{children}</>;
}
