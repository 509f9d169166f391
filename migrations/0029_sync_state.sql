CREATE TABLE IF NOT EXISTS sync_state (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  last_synced_usn INTEGER NOT NULL DEFAULT 0,
  history_backfilled INTEGER NOT NULL DEFAULT 0,
  account_email TEXT,
  updated_at TEXT
);

INSERT OR IGNORE INTO sync_state (id) VALUES (1);

ALTER TABLE vocab_cards ADD COLUMN sync_dirty INTEGER NOT NULL DEFAULT 0;
