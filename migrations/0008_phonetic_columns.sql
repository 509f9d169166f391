ALTER TABLE vocab_cards ADD COLUMN phon_br TEXT;
ALTER TABLE vocab_cards ADD COLUMN phon_n_am TEXT;
