ALTER TABLE sync_outbox ADD COLUMN reward_xp INTEGER;
ALTER TABLE review_log ADD COLUMN sync_event_id TEXT;

CREATE UNIQUE INDEX IF NOT EXISTS idx_review_log_sync_event_id ON review_log (sync_event_id);
