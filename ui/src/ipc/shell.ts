// The one place that reaches the injected window shell.

export function currentShell(): TalmoShell | undefined {
  return window.__TALMO_SHELL__;
}

function requireShell(): TalmoShell {
  const shell = currentShell();
  if (!shell) throw new Error('window shell unavailable');
  return shell;
}

export function shellInvoke(command: string, args: Record<string, unknown>): Promise<unknown> {
  try {
    return requireShell().invoke(command, args);
  } catch (error) {
    return Promise.reject(error);
  }
}

export type Unlisten = () => void;

/** Resolves once the subscription stands; the handler gets the payload only. */
export function shellListen(event: string, handler: (payload: unknown) => void): Promise<Unlisten> {
  try {
    const stop = requireShell().listen(event, (message) => handler(message.payload));
    return Promise.resolve(stop);
  } catch (error) {
    return Promise.reject(error);
  }
}

export function shellEmit(event: string, payload: unknown): Promise<void> {
  try {
    requireShell().emit(event, payload);
    return Promise.resolve();
  } catch (error) {
    return Promise.reject(error);
  }
}

/** The address under which the asset protocol serves a local file (only files of the audio cache). */
export function convertFileSrc(path: string): string {
  const segments = path.split('/').map((segment) => encodeURIComponent(segment));
  return `asset://localhost${segments.join('/')}`;
}

export function openUrl(url: string): void {
  requireShell().openUrl(url);
}

/** Reports true when this window gains the keyboard focus and false when it loses it. */
export function onWindowFocusChanged(handler: (focused: boolean) => void): Unlisten {
  const gained = () => handler(true);
  const lost = () => handler(false);
  window.addEventListener('focus', gained);
  window.addEventListener('blur', lost);
  return () => {
    window.removeEventListener('focus', gained);
    window.removeEventListener('blur', lost);
  };
}
