ALTER TABLE vocab_cards ADD COLUMN uid TEXT;
ALTER TABLE vocab_cards ADD COLUMN client_updated_at TEXT;

CREATE UNIQUE INDEX IF NOT EXISTS idx_vocab_cards_uid ON vocab_cards (uid);
