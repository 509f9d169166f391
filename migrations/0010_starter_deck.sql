PRAGMA foreign_keys = OFF;

DROP TABLE IF EXISTS decks_migration_check;
CREATE TABLE decks_migration_check (level TEXT);
DROP TABLE decks_migration_check;

DROP TABLE IF EXISTS decks_v10;
CREATE TABLE decks_v10 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  level TEXT NOT NULL CHECK (level IN (
    'A1', 'A2', 'B1', 'B2', 'C1', 'custom', 'starter'
  )),
  is_builtin INTEGER NOT NULL DEFAULT 0,
  is_active INTEGER NOT NULL DEFAULT 1,
  is_archived INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))
);
INSERT INTO decks_v10 (id, name, level, is_builtin, is_active, is_archived, created_at)
  SELECT id, name, level, is_builtin, is_active, is_archived, created_at FROM decks;
-- Carry AUTOINCREMENT's high-water mark over, so no id of a deleted row is handed out again.
DELETE FROM sqlite_sequence WHERE name = 'decks_v10';
INSERT INTO sqlite_sequence (name, seq) SELECT 'decks_v10', seq FROM sqlite_sequence WHERE name = 'decks';
DROP TABLE decks;
ALTER TABLE decks_v10 RENAME TO decks;
CREATE INDEX IF NOT EXISTS idx_decks_active ON decks (is_active);

DROP TABLE IF EXISTS vocab_cards_v10;
CREATE TABLE vocab_cards_v10 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  word TEXT NOT NULL COLLATE NOCASE,
  meaning TEXT NOT NULL,
  example TEXT,
  created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now')),
  deck_id INTEGER NOT NULL DEFAULT 6,
  phon_br TEXT,
  phon_n_am TEXT,
  pos TEXT,
  CONSTRAINT word_deck_unique UNIQUE (word, deck_id)
);
INSERT INTO vocab_cards_v10 (id, word, meaning, example, created_at, deck_id, phon_br, phon_n_am, pos)
  SELECT id, word, meaning, example, created_at, deck_id, phon_br, phon_n_am, pos FROM vocab_cards;
-- Carry AUTOINCREMENT's high-water mark over, so no id of a deleted row is handed out again.
DELETE FROM sqlite_sequence WHERE name = 'vocab_cards_v10';
INSERT INTO sqlite_sequence (name, seq) SELECT 'vocab_cards_v10', seq FROM sqlite_sequence WHERE name = 'vocab_cards';
DROP TABLE vocab_cards;
ALTER TABLE vocab_cards_v10 RENAME TO vocab_cards;
CREATE INDEX IF NOT EXISTS idx_vocab_cards_deck ON vocab_cards (deck_id);

INSERT INTO decks (name, level, is_builtin, is_active)
  SELECT 'Starter', 'starter', 1, 1
  WHERE NOT EXISTS (SELECT 1 FROM decks WHERE level = 'starter');

INSERT OR IGNORE INTO vocab_cards (word, meaning, example, phon_br, phon_n_am, pos, deck_id)
  SELECT word, meaning, example, phon_br, phon_n_am, pos, (SELECT MIN(id) FROM decks WHERE level = 'starter')
  FROM vocab_cards WHERE deck_id = 1 ORDER BY word LIMIT 100;

INSERT INTO srs_state (card_id)
  SELECT id FROM vocab_cards
  WHERE deck_id = (SELECT MIN(id) FROM decks WHERE level = 'starter')
    AND id NOT IN (SELECT card_id FROM srs_state);

PRAGMA foreign_keys = ON;
