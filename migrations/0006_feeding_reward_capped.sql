ALTER TABLE feeding_session_items ADD COLUMN reward_capped INTEGER NOT NULL DEFAULT 0;
