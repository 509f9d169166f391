// Typed listening and broadcasting over the window shell's event bus.
import { shellEmit, shellListen, type Unlisten } from '../ipc/shell';
import type { EventMap, EventName } from './eventMap';

export type { Unlisten };

export function listenEvent<K extends EventName>(name: K, handler: (payload: EventMap[K]) => void): Promise<Unlisten> {
  return shellListen(name, (payload) => handler(payload as EventMap[K]));
}

/** Listens until the returned function is called, which may come before the subscription stands. */
export function listenUntilStopped<K extends EventName>(name: K, handler: (payload: EventMap[K]) => void): () => void {
  let stopped = false;
  let stop: Unlisten | null = null;
  listenEvent(name, handler)
    .then((unlisten) => (stopped ? unlisten() : (stop = unlisten)))
    .catch((error: unknown) => console.error(`listen ${name} failed`, error));
  return () => {
    stopped = true;
    stop?.();
  };
}

/** Sends to every window, this one included; a failure is only written to the console. */
export function broadcast<K extends EventName>(name: K, payload: EventMap[K]): void {
  shellEmit(name, payload).catch((error: unknown) => console.error(`broadcast ${name} failed`, error));
}
