export const IPC_TIMEOUT_MS = 10000;

/** Races a command against a timer; the command itself runs on and its late answer is dropped. */
export function withTimeout<T>(promise: Promise<T>, ms: number = IPC_TIMEOUT_MS): Promise<T> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const expiry = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new Error(`IPC call timed out after ${ms}ms`)), ms);
  });
  return Promise.race([promise, expiry]).finally(() => clearTimeout(timer));
}
