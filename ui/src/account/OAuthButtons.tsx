// "Continue with Google" under an "or" divider: runs the browser sign-in and offers to cancel it
// while it waits. A build without a Google client identifier offers neither.
import { useEffect, useState } from 'react';
import { getStoredFirstTouchUtm } from '../analytics/attribution';
import { useT } from '../i18n/catalogue';
import { isGoogleSignInEnabled, oauthCancel, oauthLoginGoogle } from '../ipc/commands';
import { Button } from '../widgets/Button';
import { authErrorText, errorReason } from './authRules';
import { UnsyncedWayOut } from './UnsyncedWayOut';

/** Whether this build can offer Google sign-in; false until known and when the question fails. */
function useGoogleSignInEnabled(): boolean {
  const [enabled, setEnabled] = useState(false);
  useEffect(() => {
    let mounted = true;
    isGoogleSignInEnabled()
      .then((answer) => mounted && setEnabled(answer))
      .catch(() => undefined);
    return () => {
      mounted = false;
    };
  }, []);
  return enabled;
}

export function OAuthButtons({ onSuccess }: { onSuccess: (email: string | null) => void }) {
  const T = useT();
  const enabled = useGoogleSignInEnabled();
  const [waiting, setWaiting] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [unsynced, setUnsynced] = useState(false);

  const start = async () => {
    setWaiting(true);
    setError(null);
    setUnsynced(false);
    try {
      const status = await oauthLoginGoogle(getStoredFirstTouchUtm() ?? undefined);
      onSuccess(status.email);
    } catch (reason) {
      const why = errorReason(reason);
      if (why === 'sync_pending') setUnsynced(true);
      else if (why !== 'oauth_cancelled') setError(authErrorText(reason, T));
    } finally {
      setWaiting(false);
    }
  };

  if (!enabled) return null;
  const divider = <div className="auth-divider">{T.authOrDivider}</div>;
  if (waiting) {
    return (
      <div className="auth-oauth">
        {divider}
        <p className="auth-oauth__waiting">{T.authOAuthWaiting}</p>
        <Button variant="secondary" onClick={() => void oauthCancel()}>
          {T.authOAuthCancel}
        </Button>
      </div>
    );
  }
  return (
    <div className="auth-oauth">
      {divider}
      <Button variant="secondary" onClick={() => void start()} data-testid="oauth-google">
        {T.authContinueGoogle}
      </Button>
      {error && <p className="auth-error">{error}</p>}
      {unsynced && <UnsyncedWayOut onDiscarded={() => setUnsynced(false)} />}
    </div>
  );
}
