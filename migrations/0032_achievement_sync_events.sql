DROP TABLE IF EXISTS sync_outbox_new;
CREATE TABLE sync_outbox_new (
  event_id TEXT PRIMARY KEY NOT NULL,
  event_type TEXT NOT NULL CHECK (event_type IN ('review', 'master', 'unmaster', 'achievement')),
  card_uid TEXT,
  achievement_key TEXT,
  rating INTEGER,
  reward_xp INTEGER,
  occurred_at TEXT NOT NULL,
  device_id_hash TEXT,
  needs_push INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now')),
  CHECK (
    (event_type = 'achievement' AND card_uid IS NULL AND achievement_key IS NOT NULL)
    OR (event_type <> 'achievement' AND card_uid IS NOT NULL AND achievement_key IS NULL)
  )
);

INSERT INTO sync_outbox_new (event_id, event_type, card_uid, rating, reward_xp, occurred_at, device_id_hash, needs_push, created_at, achievement_key)
  SELECT event_id, event_type, card_uid, rating, reward_xp, occurred_at, device_id_hash, needs_push, created_at, NULL FROM sync_outbox;

DROP TABLE sync_outbox;
ALTER TABLE sync_outbox_new RENAME TO sync_outbox;

CREATE INDEX IF NOT EXISTS idx_sync_outbox_card_uid ON sync_outbox (card_uid, occurred_at);
