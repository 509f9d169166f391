ALTER TABLE vocab_cards ADD COLUMN example_vi TEXT;
ALTER TABLE feeding_session_items ADD COLUMN example_vi_snapshot TEXT;
