// "get_memory_strength" and the review streak on a long history (see review_history_fill.h).
// Reports the median of repeated runs.
#include <benchmark/benchmark.h>

#include "stats/memory_strength.h"
#include "stats/review_streak.h"
#include "testing/fake_clock.h"
#include "testing/migrated_db.h"
#include "testing/review_history_fill.h"
#include "time/format.h"

namespace talmo::stats {
namespace {

void BM_GetMemoryStrength200kReviews(benchmark::State& state) {
  testing::MigratedDb db;
  if (!testing::fill_review_history(db, state)) return;
  for (auto _ : state) {
    const Result<MemoryStrength> strength = get_memory_strength(db.pool());
    if (!strength || strength->mastered == 0) {
      state.SkipWithError("memory strength failed");
      break;
    }
    benchmark::DoNotOptimize(strength->mastered);
  }
}
BENCHMARK(BM_GetMemoryStrength200kReviews)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ComputeReviewStreak200kReviews(benchmark::State& state) {
  testing::MigratedDb db;
  if (!testing::fill_review_history(db, state)) return;
  const testing::FakeClock clock(from_unix_millis(1741305600000));  // 2025-03-07
  for (auto _ : state) {
    const Result<std::int64_t> streak = compute_review_streak(db.pool(), clock);
    if (!streak || *streak != 400) {
      state.SkipWithError("streak failed");
      break;
    }
    benchmark::DoNotOptimize(*streak);
  }
}
BENCHMARK(BM_ComputeReviewStreak200kReviews)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace talmo::stats
