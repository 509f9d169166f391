// The analytics service's client is large and nothing on screen needs it: it loads as a chunk of its
// own once the window has painted, and calls made before then wait for it, in order.
import type { AnalyticsClient } from './analytics';

const afterFirstPaint = () =>
  new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

export function deferredClient(
  load: () => Promise<AnalyticsClient>,
  whenReady: () => Promise<void> = afterFirstPaint,
): AnalyticsClient {
  let client: Promise<AnalyticsClient | null> | null = null;
  const loaded = () =>
    (client ??= whenReady()
      .then(load)
      .catch((error: unknown) => {
        console.error('analytics client failed to load', error);
        return null;
      }));
  const later =
    <K extends keyof AnalyticsClient>(method: K) =>
    (...args: Parameters<AnalyticsClient[K]>) => {
      void loaded().then((ready) => {
        if (ready) (ready[method] as (...values: typeof args) => void)(...args);
      });
    };
  return {
    init: later('init'),
    identify: later('identify'),
    register: later('register'),
    capture: later('capture'),
    captureException: later('captureException'),
    setPersonPropertiesOnce: later('setPersonPropertiesOnce'),
    optIn: later('optIn'),
    optOut: later('optOut'),
  };
}
