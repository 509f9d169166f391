// A long review history for benchmarks of the statistics: 20,000 cards of the user's deck, every
// memory-strength bucket filled, and 200,000 review-log rows spread over the 400 UTC days up to
// 2025-03-07 (every day reviewed, so the streak walks all of them). For benchmarks only.
#pragma once

#include <benchmark/benchmark.h>

#include <string_view>

#include "testing/migrated_db.h"

namespace talmo::testing {

inline constexpr std::string_view kReviewHistoryFill = R"sql(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
INSERT INTO vocab_cards (word, meaning, deck_id) SELECT 'word' || i, 'meaning ' || i, 6 FROM n;
INSERT INTO srs_state (card_id, state, stability, reps, mastered_at)
SELECT id, id % 4, (id % 120) * 1.0, 1 + id % 9,
       CASE WHEN id % 50 = 0 THEN '2025-01-01T00:00:00Z' END
FROM vocab_cards;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199999)
INSERT INTO review_log (card_id, rating, reviewed_at)
SELECT (SELECT MIN(id) FROM vocab_cards) + i % 20000, 1 + i % 4,
       strftime('%Y-%m-%dT%H:%M:%SZ', '2025-03-07T12:00:00', '-' || (i % 400) || ' days',
                '-' || (i % 43200) || ' seconds')
FROM n;
COMMIT;
)sql";

// Fills `db` with the history; when that fails, marks `state` skipped and returns false.
inline bool fill_review_history(MigratedDb& db, benchmark::State& state) {
  if (Status filled = db.connection()->execute(kReviewHistoryFill); !filled) {
    state.SkipWithError(filled.error().message().c_str());
    return false;
  }
  return true;
}

}  // namespace talmo::testing
