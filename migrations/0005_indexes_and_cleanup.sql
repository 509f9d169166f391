CREATE INDEX IF NOT EXISTS idx_review_log_card_date ON review_log (card_id, reviewed_at);

ALTER TABLE pet_state DROP COLUMN dnd_enabled;
