CREATE TABLE IF NOT EXISTS decks (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  level TEXT NOT NULL CHECK (level IN (
    'A1', 'A2', 'B1', 'B2', 'C1', 'custom'
  )),
  is_builtin INTEGER NOT NULL DEFAULT 0,
  is_active INTEGER NOT NULL DEFAULT 1,
  is_archived INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))
);

INSERT OR IGNORE INTO decks (id, name, level, is_builtin, is_active) VALUES
  (1, 'A1 — Beginner', 'A1', 1, 1),
  (2, 'A2 — Elementary', 'A2', 1, 1),
  (3, 'B1 — Intermediate', 'B1', 1, 1),
  (4, 'B2 — Upper-Int.', 'B2', 1, 1),
  (5, 'C1 — Advanced', 'C1', 1, 1),
  (6, 'My Words', 'custom', 0, 1);

-- No REFERENCES clause: SQLite refuses to add a column with one and a non-NULL default while
-- foreign keys are on.
ALTER TABLE vocab_cards ADD COLUMN deck_id INTEGER NOT NULL DEFAULT 6;

CREATE INDEX IF NOT EXISTS idx_vocab_cards_deck ON vocab_cards (deck_id);
CREATE INDEX IF NOT EXISTS idx_decks_active ON decks (is_active);
