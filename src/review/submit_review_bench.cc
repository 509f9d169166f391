// "submit_review" on a well-used database: 20,000 reviewed cards with 200,000 review-log rows and
// as many outbox events. Reports the median and the 99th percentile of one call.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "review/submit_review.h"
#include "testing/fake_clock.h"
#include "testing/latency_counters.h"
#include "testing/migrated_db.h"
#include "testing/well_used_db.h"
#include "time/format.h"

namespace talmo::review {
namespace {

constexpr int kCards = testing::kWellUsedCards;

void BM_SubmitReview(benchmark::State& state) {
  testing::MigratedDb db;
  {
    db::PooledConnection connection = db.connection();
    if (Status filled = testing::fill_well_used_db(*connection); !filled) {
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
  testing::report_latency(state, std::move(micros));
}
BENCHMARK(BM_SubmitReview)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talmo::review
