CREATE TABLE IF NOT EXISTS feeding_sessions (
  id TEXT PRIMARY KEY NOT NULL,
  session_type TEXT NOT NULL CHECK (session_type IN ('due_review', 'practice')),
  created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now')),
  expires_at TEXT NOT NULL,
  completed_at TEXT,
  source TEXT NOT NULL CHECK (source IN ('due', 'early_practice', 'manual_practice', 'new_word')),
  expired_at TEXT
);

CREATE TABLE IF NOT EXISTS feeding_session_items (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  session_id TEXT NOT NULL REFERENCES feeding_sessions (id) ON DELETE CASCADE,
  card_id INTEGER NOT NULL,
  position INTEGER NOT NULL,
  front_snapshot TEXT NOT NULL,
  back_snapshot TEXT NOT NULL,
  example_snapshot TEXT,
  due_date_snapshot TEXT NOT NULL,
  reps_snapshot INTEGER NOT NULL DEFAULT 0,
  lapses_snapshot INTEGER NOT NULL DEFAULT 0,
  submitted_at TEXT,
  rating INTEGER CHECK (rating BETWEEN 1 AND 4),
  review_log_id INTEGER REFERENCES review_log (id) ON DELETE SET NULL,
  reward_hunger REAL NOT NULL DEFAULT 0.0,
  reward_xp INTEGER NOT NULL DEFAULT 0,
  next_due TEXT,
  scheduled_days INTEGER,
  UNIQUE (session_id, card_id)
);

ALTER TABLE review_log ADD COLUMN source TEXT NOT NULL DEFAULT 'due' CHECK (source IN ('due', 'early_practice', 'manual_practice', 'new_word'));
ALTER TABLE review_log ADD COLUMN session_id TEXT REFERENCES feeding_sessions (id) ON DELETE SET NULL;
ALTER TABLE review_log ADD COLUMN reward_hunger REAL NOT NULL DEFAULT 0.0;
ALTER TABLE review_log ADD COLUMN reward_xp INTEGER NOT NULL DEFAULT 0;

CREATE INDEX IF NOT EXISTS idx_feeding_sessions_active
  ON feeding_sessions (completed_at, expired_at, expires_at);
CREATE INDEX IF NOT EXISTS idx_feeding_session_items_session
  ON feeding_session_items (session_id, position);
