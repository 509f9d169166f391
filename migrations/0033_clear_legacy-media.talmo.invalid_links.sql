-- The media host legacy-media.talmo.invalid is gone: its links can only fail.
-- One UPDATE per column, so a row keeps its other links.
UPDATE vocab_cards SET uk_audio = NULL WHERE instr(uk_audio, 'legacy-media.talmo.invalid') > 0;
UPDATE vocab_cards SET us_audio = NULL WHERE instr(us_audio, 'legacy-media.talmo.invalid') > 0;
UPDATE vocab_cards SET image = NULL WHERE instr(image, 'legacy-media.talmo.invalid') > 0;
