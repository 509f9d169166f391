CREATE TABLE IF NOT EXISTS chinese_example_refresh (
  done INTEGER NOT NULL DEFAULT 0
);

INSERT INTO chinese_example_refresh (done)
  SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM chinese_example_refresh);
