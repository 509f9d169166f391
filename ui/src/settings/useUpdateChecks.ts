import { useEffect } from 'react';
import { listenEvent, type Unlisten } from '../events/bridge';
import { onWindowFocusChanged } from '../ipc/shell';
import { shouldCheckNow, UPDATE_CHECK_FOCUS_GAP_MS, UPDATE_CHECK_INTERVAL_MS, useUpdateStore } from './updateStore';

/** Checks for an update at mount, every six hours and on focus after a gap; follows install progress. */
export function useUpdateChecks(): void {
  useEffect(() => {
    const store = useUpdateStore.getState;
    void store().runCheck();
    const interval = setInterval(() => void store().runCheck(), UPDATE_CHECK_INTERVAL_MS);
    const stopFocus = onWindowFocusChanged((focused) => {
      if (focused && shouldCheckNow(store().lastCheckedAt, Date.now(), UPDATE_CHECK_FOCUS_GAP_MS)) void store().runCheck();
    });
    let mounted = true;
    let stopProgress: Unlisten | undefined;
    listenEvent('app://update-progress', (payload) => store().setProgress(payload))
      .then((stop) => (mounted ? (stopProgress = stop) : stop()))
      .catch((error: unknown) => console.error('listen app://update-progress failed', error));
    return () => {
      mounted = false;
      clearInterval(interval);
      stopFocus();
      stopProgress?.();
    };
  }, []);
}
