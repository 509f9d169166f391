CREATE TABLE IF NOT EXISTS achievement_unlocks (
  key TEXT PRIMARY KEY NOT NULL,
  unlocked_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))
);
