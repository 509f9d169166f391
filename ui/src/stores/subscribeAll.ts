// Calling one listener on a change in any of several stores.

interface Subscribable {
  subscribe(listener: () => void): () => void;
}

/** Subscribes `listener` to every store; the returned function unsubscribes it from all. */
export function subscribeAll(stores: readonly Subscribable[], listener: () => void): () => void {
  const stops = stores.map((store) => store.subscribe(() => listener()));
  return () => {
    for (const stop of stops) stop();
  };
}
