// A well-used learning database for benchmarks: 20,000 reviewed cards of the user's deck (due
// across March 2025), 200,000 review-log rows and as many outbox events.
#pragma once

#include <string_view>

#include "db/sqlite.h"
#include "error/result.h"

namespace talmo::testing {

inline constexpr int kWellUsedCards = 20000;

inline constexpr std::string_view kWellUsedFill = R"sql(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
INSERT INTO vocab_cards (word, meaning, deck_id, uid)
SELECT 'word' || i, 'meaning ' || i, 6, 'uid-' || i FROM n;
INSERT INTO srs_state (card_id, state, learning_step, stability, difficulty, reps, elapsed_days,
                       scheduled_days, due_date, last_review)
SELECT id, 2, 2, 5.0 + id % 40, 3.0 + id % 6, 10, 7, 7,
       '2025-03-' || printf('%02d', 1 + id % 28) || 'T08:00:00Z', '2025-02-20T08:00:00Z'
FROM vocab_cards;
WITH RECURSIVE k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < 10)
INSERT INTO review_log (card_id, rating, reviewed_at, source, reward_hunger, reward_xp,
                        sync_event_id)
SELECT c.id, 1 + (c.id + j) % 4, '2025-02-' || printf('%02d', 1 + j) || 'T08:00:00Z', 'due', 5.0,
       3, 'event-' || c.id || '-' || j
FROM vocab_cards c, k;
INSERT INTO sync_outbox (event_id, event_type, card_uid, rating, reward_xp, occurred_at)
SELECT sync_event_id, 'review', 'uid-' || card_id, rating, reward_xp,
       substr(reviewed_at, 1, 19) || '.000Z'
FROM review_log;
COMMIT;
)sql";


// Fills a migrated, empty database. Errors: Database.
inline Status fill_well_used_db(db::Connection& connection) {
  return connection.execute(kWellUsedFill);
}

}  // namespace talmo::testing
