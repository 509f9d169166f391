CREATE TABLE IF NOT EXISTS sync_outbox (
  event_id TEXT PRIMARY KEY NOT NULL,
  event_type TEXT NOT NULL CHECK (event_type IN ('review', 'master', 'unmaster')),
  card_uid TEXT NOT NULL,
  rating INTEGER,
  occurred_at TEXT NOT NULL,
  device_id_hash TEXT,
  needs_push INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))
);

CREATE INDEX IF NOT EXISTS idx_sync_outbox_card_uid ON sync_outbox (card_uid, occurred_at);
