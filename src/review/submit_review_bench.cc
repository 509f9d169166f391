// "submit_review" on a well-used database: 20,000 reviewed cards with 200,000 review-log rows and
// as many outbox events. Reports the median and the 99th percentile of one call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "review/submit_review.h"
#include "testing/fake_clock.h"
#include "testing/migrated_db.h"
#include "time/format.h"

namespace talmo::review {
namespace {

constexpr int kCards = 20000;

constexpr std::string_view kFill = R"sql(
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

void BM_SubmitReview(benchmark::State& state) {
  testing::MigratedDb db;
  {
    db::PooledConnection connection = db.connection();
    if (Status filled = connection->execute(kFill); !filled) {
      state.SkipWithError(filled.error().message().c_str());
      return;
    }
  }
  testing::FakeClock clock(from_unix_millis(1741305600000));  // 2025-03-07T00:00:00Z
  std::vector<double> micros;
  std::int64_t card_id = 1;
  std::uint8_t rating = 1;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Result<ReviewResult> result = submit_review(db.pool(), clock, card_id, rating, {});
    const auto took = std::chrono::steady_clock::now() - start;
    if (!result) {
      state.SkipWithError(result.error().message().c_str());
      return;
    }
    micros.push_back(std::chrono::duration<double, std::micro>(took).count());
    card_id = (card_id - 1 + 7919) % kCards + 1;  // wander over the cards
    rating = static_cast<std::uint8_t>(rating % 4 + 1);
    clock.advance(std::chrono::seconds(20));
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}
BENCHMARK(BM_SubmitReview)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talmo::review
