ALTER TABLE vocab_cards ADD COLUMN uk_audio TEXT;
ALTER TABLE vocab_cards ADD COLUMN us_audio TEXT;
