PRAGMA foreign_keys = OFF;

DROP TABLE IF EXISTS decks_v16;
CREATE TABLE decks_v16 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  level TEXT NOT NULL CHECK (level IN (
    'A1', 'A2', 'B1', 'B2', 'C1', 'custom', 'starter', 'topic_accounting', 'topic_auditing',
    'topic_business', 'topic_economics', 'topic_law', 'topic_marketing', 'topic_banking',
    'topic_art', 'topic_finance', 'topic_construction', 'topic_education', 'topic_technology'
  )),
  is_builtin INTEGER NOT NULL DEFAULT 0,
  is_active INTEGER NOT NULL DEFAULT 1,
  is_archived INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))
);
INSERT INTO decks_v16 (id, name, level, is_builtin, is_active, is_archived, created_at)
  SELECT id, name, level, is_builtin, is_active, is_archived, created_at FROM decks;
-- Carry AUTOINCREMENT's high-water mark over, so no id of a deleted row is handed out again.
DELETE FROM sqlite_sequence WHERE name = 'decks_v16';
INSERT INTO sqlite_sequence (name, seq) SELECT 'decks_v16', seq FROM sqlite_sequence WHERE name = 'decks';
DROP TABLE decks;
ALTER TABLE decks_v16 RENAME TO decks;
CREATE INDEX IF NOT EXISTS idx_decks_active ON decks (is_active);

INSERT INTO decks (name, level, is_builtin, is_active)
  SELECT 'Kế toán', 'topic_accounting', 1, 0
  WHERE NOT EXISTS (SELECT 1 FROM decks WHERE level = 'topic_accounting');
INSERT INTO decks (name, level, is_builtin, is_active)
  SELECT 'Kiểm toán', 'topic_auditing', 1, 0
  WHERE NOT EXISTS (SELECT 1 FROM decks WHERE level = 'topic_auditing');
INSERT INTO decks (name, level, is_builtin, is_active)
  SELECT 'Kinh doanh', 'topic_business', 1, 0
  WHERE NOT EXISTS (SELECT 1 FROM decks WHERE level = 'topic_business');
INSERT INTO decks (name, level, is_builtin, is_active)
  SELECT 'Kinh tế', 'topic_economics', 1, 0
  WHERE NOT EXISTS (SELECT 1 FROM decks WHERE level = 'topic_economics');
INSERT INTO decks (name, level, is_builtin, is_active)
  SELECT 'Luật', 'topic_law', 1, 0
  WHERE NOT EXISTS (SELECT 1 FROM decks WHERE level = 'topic_law');
INSERT INTO decks (name, level, is_builtin, is_active)
  SELECT 'Marketing', 'topic_marketing', 1, 0
  WHERE NOT EXISTS (SELECT 1 FROM decks WHERE level = 'topic_marketing');
INSERT INTO decks (name, level, is_builtin, is_active)
  SELECT 'Ngân hàng', 'topic_banking', 1, 0
  WHERE NOT EXISTS (SELECT 1 FROM decks WHERE level = 'topic_banking');
INSERT INTO decks (name, level, is_builtin, is_active)
  SELECT 'Nghệ thuật', 'topic_art', 1, 0
  WHERE NOT EXISTS (SELECT 1 FROM decks WHERE level = 'topic_art');
INSERT INTO decks (name, level, is_builtin, is_active)
  SELECT 'Tài chính', 'topic_finance', 1, 0
  WHERE NOT EXISTS (SELECT 1 FROM decks WHERE level = 'topic_finance');
INSERT INTO decks (name, level, is_builtin, is_active)
  SELECT 'Xây dựng', 'topic_construction', 1, 0
  WHERE NOT EXISTS (SELECT 1 FROM decks WHERE level = 'topic_construction');
INSERT INTO decks (name, level, is_builtin, is_active)
  SELECT 'Giáo dục', 'topic_education', 1, 0
  WHERE NOT EXISTS (SELECT 1 FROM decks WHERE level = 'topic_education');
INSERT INTO decks (name, level, is_builtin, is_active)
  SELECT 'Công nghệ', 'topic_technology', 1, 0
  WHERE NOT EXISTS (SELECT 1 FROM decks WHERE level = 'topic_technology');

PRAGMA foreign_keys = ON;
