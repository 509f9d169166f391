ALTER TABLE vocab_cards ADD COLUMN deleted_at TEXT;
