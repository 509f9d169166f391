// The one place that chooses what a screen shows for a failed command.
import type { Catalogue, TextKey } from '../i18n/catalogue';
import { DISK_FULL, parseIpcError } from './ipcError';

/** Matches by the error's code, by words in its message, or both. A full disk is always told as such. */
export interface ErrorTextRule {
  code?: string;
  messageIncludes?: string;
  textKey: TextKey;
}

export function errorText(reason: unknown, T: Catalogue, rules: readonly ErrorTextRule[], fallback: TextKey): string {
  const { code, message } = parseIpcError(reason);
  if (code === DISK_FULL) return T.diskFull;
  const rule = rules.find(
    (candidate) =>
      (candidate.code === undefined || candidate.code === code) &&
      (candidate.messageIncludes === undefined || message.includes(candidate.messageIncludes)),
  );
  return T[rule ? rule.textKey : fallback];
}
