// "resolve_feeding_session" and "submit_feeding_review" on a well-used database: 20,000 reviewed
// cards with 200,000 review-log rows. Reports the median and the 99th percentile of one call.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "feeding/feeding_review.h"
#include "feeding/resolve_session.h"
#include "testing/fake_clock.h"
#include "testing/latency_counters.h"
#include "testing/migrated_db.h"
#include "testing/well_used_db.h"
#include "time/format.h"

namespace talmo::feeding {
namespace {

constexpr std::string_view kCloseSessions =
    "UPDATE feeding_sessions SET completed_at = 'done' WHERE completed_at IS NULL";

bool fill(benchmark::State& state, testing::MigratedDb& db) {
  db::PooledConnection connection = db.connection();
  if (Status filled = testing::fill_well_used_db(*connection); !filled) {
    state.SkipWithError(filled.error().message().c_str());
    return false;
  }
  return true;
}

double micros_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
      .count();
}

// Builds a new session each time: the open one is closed between calls. At `start` about a
// quarter of the cards are due (a due-review session); before March nothing is (practice, ranked
// over every card).
void resolve_bench(benchmark::State& state, TimePoint start) {
  testing::MigratedDb db;
  if (!fill(state, db)) return;
  testing::FakeClock clock(start);
  db::PooledConnection connection = db.connection();
  std::vector<double> micros;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    Result<FeedingSessionResponse> reply = resolve_feeding_session(db.pool(), clock, "manual");
    micros.push_back(micros_since(began));
    if (!reply) {
      state.SkipWithError(reply.error().message().c_str());
      return;
    }
    state.PauseTiming();
    if (Status closed = connection->execute(kCloseSessions); !closed) {
      state.SkipWithError(closed.error().message().c_str());
      return;
    }
    clock.advance(std::chrono::seconds(1));
    state.ResumeTiming();
  }
  testing::report_latency(state, std::move(micros));
}

void BM_ResolveFeedingSessionDue(benchmark::State& state) {
  resolve_bench(state, from_unix_millis(1741305600000));  // 2025-03-07T00:00:00Z
}
BENCHMARK(BM_ResolveFeedingSessionDue)->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_ResolveFeedingSessionPractice(benchmark::State& state) {
  resolve_bench(state, from_unix_millis(1740787200000));  // 2025-03-01T00:00:00Z
}
BENCHMARK(BM_ResolveFeedingSessionPractice)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_SubmitFeedingReview(benchmark::State& state) {
  testing::MigratedDb db;
  if (!fill(state, db)) return;
  testing::FakeClock clock(from_unix_millis(1741305600000));  // 2025-03-07T00:00:00Z
  std::vector<std::int64_t> items;
  std::vector<double> micros;
  std::uint8_t rating = 1;
  for (auto _ : state) {
    if (items.empty()) {
      state.PauseTiming();
      Result<FeedingSessionResponse> reply = resolve_feeding_session(db.pool(), clock, "manual");
      if (!reply || reply->index() != 0) {
        state.SkipWithError("no due-review session to answer");
        return;
      }
      for (const FeedingCardPreview& card : std::get<DueReviewSession>(*reply).cards) {
        items.push_back(card.session_item_id);
      }
      state.ResumeTiming();
    }
    const auto began = std::chrono::steady_clock::now();
    Result<SubmitFeedingReviewResponse> result =
        process_feeding_review(db.pool(), clock, items.back(), rating, 1500);
    micros.push_back(micros_since(began));
    if (!result) {
      state.SkipWithError(result.error().message().c_str());
      return;
    }
    items.pop_back();
    rating = static_cast<std::uint8_t>(rating % 4 + 1);
    clock.advance(std::chrono::seconds(20));
  }
  testing::report_latency(state, std::move(micros));
}
BENCHMARK(BM_SubmitFeedingReview)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talmo::feeding
