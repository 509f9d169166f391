-- Every start asks whether a CEFR card still lacks its British transcription. Without an index of
-- such cards the question read every CEFR card; this one holds only the cards that lack one (most
-- are Chinese), so the question reads a page or two.
CREATE INDEX idx_vocab_cards_lacking_phonetics ON vocab_cards(deck_id)
  WHERE phon_br IS NULL OR phon_br = '';
