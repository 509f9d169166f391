// Demands sign-in before its children show: the window roots wrap their content in it when the
// service's configuration requires an account. An account the user did not type (Google) is
// named and confirmed here first.
import { useEffect, type ReactNode } from 'react';
import { useT } from '../i18n/catalogue';
import { AuthLayout } from './AuthLayout';
import { decideGate } from './authRules';
import { useAuthStore } from './authStore';
import { SignedOutScreens, type SignedOutScreen } from './SignedOutScreens';
import { SyncConfirmPrompt } from './SyncConfirmPrompt';
import { useAuthEvents } from './useAuthEvents';
import { useSyncConfirmation } from './useSyncConfirmation';

export function AuthGate({ children, initialScreen = 'login' }: { children: ReactNode; initialScreen?: SignedOutScreen }) {
  const T = useT();
  const phase = useAuthStore((state) => state.phase);
  const email = useAuthStore((state) => state.email);
  const confirmation = useSyncConfirmation(phase === 'authed' ? email : null);
  useAuthEvents();
  useEffect(() => {
    void useAuthStore.getState().load();
  }, []);
  const gate = decideGate(phase);
  if (gate === 'loading') return <p className="auth-loading">{T.authLoadingGate}</p>;
  if (gate === 'login') return <SignedOutScreens initialScreen={initialScreen} />;
  if (confirmation.pending && email !== null) {
    return (
      <AuthLayout mascotEmotion="idle">
        <SyncConfirmPrompt email={email} onConfirmed={confirmation.confirmed} />
      </AuthLayout>
    );
  }
  return <>{children}</>;
}
