// Deck records for tests.
import type { DeckInfo } from '../ipc/records';

let nextId = 1;
/** A built-in deck of the level (a user deck for "custom"), inactive unless told. */
export function deck(level: string, fields: Partial<DeckInfo> = {}): DeckInfo {
  return {
    id: nextId++,
    name: level,
    level,
    is_builtin: level !== 'custom',
    is_active: false,
    card_count: 10,
    learned_count: 0,
    ...fields,
  };
}

