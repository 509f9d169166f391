// "check_and_unlock_achievements" on a long history (see review_history_fill.h): the first call
// unlocks, later ones find everything reached already unlocked, as the web interface's calls
// after each review do. Reports the median of repeated runs.
#include <benchmark/benchmark.h>

#include "achievements/evaluate_achievements.h"
#include "testing/fake_clock.h"
#include "testing/migrated_db.h"
#include "testing/review_history_fill.h"
#include "time/format.h"

namespace talmo::achievements {
namespace {

void BM_CheckAndUnlockAchievements200kReviews(benchmark::State& state) {
  testing::MigratedDb db;
  if (!testing::fill_review_history(db, state)) return;
  const testing::FakeClock clock(from_unix_millis(1741305600000));  // 2025-03-07
  for (auto _ : state) {
    const auto unlocked = evaluate_achievements(db.pool(), clock);
    if (!unlocked) {
      state.SkipWithError(unlocked.error().message().c_str());
      break;
    }
    benchmark::DoNotOptimize(unlocked->data());
  }
}
BENCHMARK(BM_CheckAndUnlockAchievements200kReviews)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace talmo::achievements
