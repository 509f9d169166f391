// Every command failure reaches the screens as one record, whatever form it was rejected in.

/** The code of any command's failure that found the disk full, whichever write it was. */
export const DISK_FULL = 'DiskFull';

export interface IpcError {
  code: string;
  message: string;
}

export function isIpcError(value: unknown): value is IpcError {
  if (typeof value !== 'object' || value === null) return false;
  const record = value as Record<string, unknown>;
  return typeof record.code === 'string' && typeof record.message === 'string';
}

export function parseIpcError(reason: unknown): IpcError {
  if (isIpcError(reason)) return reason;
  if (typeof reason === 'string') return { code: 'DatabaseError', message: reason };
  if (reason instanceof Error) return { code: 'DatabaseError', message: reason.message };
  return { code: 'DatabaseError', message: describe(reason) };
}

export const isDiskFull = (reason: unknown) => parseIpcError(reason).code === DISK_FULL;

/** A failure as one line for the log, which shows a record handed to the console as "[object Object]". */
export function logLine(reason: unknown): string {
  const { code, message } = parseIpcError(reason);
  return `${code}: ${message}`;
}

function describe(value: unknown): string {
  if (typeof value === 'object' && value !== null) {
    try {
      return JSON.stringify(value);
    } catch {
      return String(value);
    }
  }
  return String(value);
}
