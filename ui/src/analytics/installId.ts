import { STORAGE_KEYS, storageGet, storageSet } from '../storage/localStorage';

/** The anonymous id of this installation, created on first need and never changed. */
export function getOrCreateInstallId(): string {
  const existing = storageGet(STORAGE_KEYS.installId);
  if (existing) return existing;
  const id =
    typeof crypto !== 'undefined' && typeof crypto.randomUUID === 'function'
      ? crypto.randomUUID()
      : `anon-${Date.now()}-${Math.random().toString(36).slice(2)}`;
  storageSet(STORAGE_KEYS.installId, id);
  return id;
}
