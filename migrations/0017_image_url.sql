ALTER TABLE vocab_cards ADD COLUMN image TEXT;
