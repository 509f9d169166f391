import { useEffect } from 'react';
import { listenEvent, type Unlisten } from './bridge';
import type { EventMap, EventName } from './eventMap';

export interface Subscription<K extends EventName = EventName> {
  event: K;
  handler: (payload: EventMap[K]) => void;
}

export function subscription<K extends EventName>(event: K, handler: (payload: EventMap[K]) => void): Subscription {
  return { event, handler } as unknown as Subscription;
}

/**
 * Registers the subscriptions one after another while the component is mounted. A failed
 * registration is logged and skips the rest; one that completes after unmount is ended at once.
 */
export function useSubscriptions(build: () => Subscription[]): void {
  useEffect(() => {
    let mounted = true;
    const registered: Unlisten[] = [];
    void (async () => {
      for (const { event, handler } of build()) {
        let stop: Unlisten;
        try {
          stop = await listenEvent(event, handler);
        } catch (error) {
          console.error(`listen ${event} failed`, error);
          return;
        }
        if (!mounted) {
          stop();
          return;
        }
        registered.push(stop);
      }
    })();
    return () => {
      mounted = false;
      registered.forEach((stop) => stop());
    };
    // The set is built once per mount; handlers read the stores when they run.
  }, []);
}
