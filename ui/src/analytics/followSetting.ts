// The analytics switch is one stored setting shared by both windows: whichever window changes it,
// each window's client follows at once.
import type { StoreApi } from 'zustand';

export function followAnalyticsSetting(
  store: Pick<StoreApi<{ analyticsEnabled: boolean }>, 'subscribe'>,
  apply: (enabled: boolean) => void,
): () => void {
  return store.subscribe((state, previous) => {
    if (state.analyticsEnabled !== previous.analyticsEnabled) apply(state.analyticsEnabled);
  });
}
