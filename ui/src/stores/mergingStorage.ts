// Persisted-store storage shared by two windows: a write carries only the fields this window
// changed, laid over what is stored now, so it never puts back another window's older value.
import type { PersistStorage, StorageValue } from 'zustand/middleware';
import { storageGet, storageSet } from '../storage/localStorage';

export interface MergingStorage<S extends object> extends PersistStorage<S> {
  /** Takes the hydrated state as this window's view of what is stored. */
  settle(state: S): void;
  /** Hands other windows' writes of changed fields to `apply`, for the life of the page. */
  watch(apply: (changes: Partial<S>) => void): void;
}

function parse<S>(text: string | null): StorageValue<S> | null {
  if (text === null) return null;
  try {
    const value = JSON.parse(text) as StorageValue<S>;
    return typeof value === 'object' && value !== null && typeof value.state === 'object' ? value : null;
  } catch {
    return null;
  }
}

function changedFields<S extends object>(next: Partial<S>, known: Partial<S>): Partial<S> {
  const changes: Partial<S> = {};
  for (const key of Object.keys(next) as (keyof S)[]) {
    if (!Object.is(next[key], known[key])) changes[key] = next[key];
  }
  return changes;
}

export function createMergingStorage<S extends object>(key: string): MergingStorage<S> {
  let known: Partial<S> = {};

  return {
    getItem: (name) => parse<S>(storageGet(name)),

    setItem(name, value) {
      const changes = changedFields(value.state, known);
      const stored = parse<S>(storageGet(name));
      if (stored && Object.keys(changes).length === 0) return;
      const base = stored && stored.version === value.version ? stored.state : null;
      const state = base ? { ...base, ...changes } : value.state;
      storageSet(name, JSON.stringify({ state, version: value.version }));
      known = base ? { ...known, ...changes } : { ...value.state };
    },

    removeItem(name) {
      try {
        window.localStorage.removeItem(name);
      } catch {
        // An unusable storage holds nothing to remove.
      }
    },

    settle(state) {
      known = { ...state };
    },

    watch(apply) {
      const onStorage = (event: StorageEvent) => {
        if (event.key !== key) return;
        const stored = parse<S>(event.newValue);
        if (!stored) return;
        const changes = changedFields(stored.state, known);
        if (Object.keys(changes).length === 0) return;
        known = { ...known, ...changes };
        apply(changes);
      };
      window.addEventListener('storage', onStorage);
    },
  };
}
