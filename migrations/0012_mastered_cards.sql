ALTER TABLE srs_state ADD COLUMN mastered_at TEXT;

CREATE INDEX IF NOT EXISTS idx_srs_mastered ON srs_state (mastered_at);
