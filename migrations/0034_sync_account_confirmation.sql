-- A sign-in whose account the user did not name (an outside page chose it) holds sync until the
-- user has seen the account and confirmed it.
ALTER TABLE sync_state ADD COLUMN confirmation_pending INTEGER NOT NULL DEFAULT 0;
