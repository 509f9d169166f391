// A window shell for tests: scripted command replies, an in-page event bus, recorded calls.
import { afterEach, beforeEach, vi } from 'vitest';

type Handler = (args: Record<string, unknown>) => unknown;

export interface FakeShell extends TalmoShell {
  /** Scripts a command: the handler's value resolves the call, a thrown value rejects it. */
  on(command: string, handler: Handler): void;
  /** Delivers an event to the listeners, as the back end would. */
  fire(event: string, payload?: unknown): void;
  listenerCount(event: string): number;
  calls: { command: string; args: Record<string, unknown> }[];
  emitted: { event: string; payload: unknown }[];
  opened: string[];
}

export function installFakeShell(label = 'settings'): FakeShell {
  const handlers = new Map<string, Handler>();
  const listeners = new Map<string, Set<(event: TalmoShellEvent) => void>>();
  const shell: FakeShell = {
    label,
    calls: [],
    emitted: [],
    opened: [],
    on(command, handler) {
      handlers.set(command, handler);
    },
    invoke: vi.fn(async (command: string, args: Record<string, unknown>) => {
      shell.calls.push({ command, args });
      const handler = handlers.get(command);
      if (!handler) throw `Command ${command} not found`;
      return handler(args);
    }),
    listen(event, handler) {
      const set = listeners.get(event) ?? new Set();
      listeners.set(event, set);
      set.add(handler);
      return () => set.delete(handler);
    },
    emit(event, payload) {
      shell.emitted.push({ event, payload });
      shell.fire(event, payload);
    },
    fire(event, payload) {
      for (const handler of [...(listeners.get(event) ?? [])]) handler({ event, payload });
    },
    listenerCount(event) {
      return listeners.get(event)?.size ?? 0;
    },
    openUrl(url) {
      shell.opened.push(url);
    },
  };
  window.__TALMO_SHELL__ = shell;
  return shell;
}

export function removeFakeShell(): void {
  delete window.__TALMO_SHELL__;
}

/** Gives every test of the enclosing block a fresh shell; local storage is cleared after each. */
export function withFakeShell(label: string): () => FakeShell {
  let shell: FakeShell;
  beforeEach(() => {
    shell = installFakeShell(label);
  });
  afterEach(() => {
    removeFakeShell();
    localStorage.clear();
  });
  return () => shell;
}
