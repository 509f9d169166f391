PRAGMA foreign_keys = OFF;

DROP TABLE IF EXISTS decks_v20;
CREATE TABLE decks_v20 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  level TEXT NOT NULL CHECK (level IN (
    'A1', 'A2', 'B1', 'B2', 'C1', 'custom', 'starter', 'topic_accounting', 'topic_auditing',
    'topic_business', 'topic_economics', 'topic_law', 'topic_marketing', 'topic_banking',
    'topic_art', 'topic_finance', 'topic_construction', 'topic_education', 'topic_technology',
    'chinese_hsk1', 'chinese_hsk2', 'chinese_hsk3', 'chinese_hsk4', 'chinese_hsk5',
    'chinese_hsk6', 'chinese_starter'
  )),
  is_builtin INTEGER NOT NULL DEFAULT 0,
  is_active INTEGER NOT NULL DEFAULT 1,
  is_archived INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))
);
INSERT INTO decks_v20 (id, name, level, is_builtin, is_active, is_archived, created_at)
  SELECT id, name, level, is_builtin, is_active, is_archived, created_at FROM decks;
-- Carry AUTOINCREMENT's high-water mark over, so no id of a deleted row is handed out again.
DELETE FROM sqlite_sequence WHERE name = 'decks_v20';
INSERT INTO sqlite_sequence (name, seq) SELECT 'decks_v20', seq FROM sqlite_sequence WHERE name = 'decks';
DROP TABLE decks;
ALTER TABLE decks_v20 RENAME TO decks;
CREATE INDEX IF NOT EXISTS idx_decks_active ON decks (is_active);

INSERT INTO decks (name, level, is_builtin, is_active)
  SELECT 'Tiếng Trung cơ bản', 'chinese_starter', 1, 0
  WHERE NOT EXISTS (SELECT 1 FROM decks WHERE level = 'chinese_starter');

PRAGMA foreign_keys = ON;
