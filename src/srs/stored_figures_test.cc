/*
 * Runs the mending through the real start-up steps instead of calling it directly. The database is
 * opened once to build it, unsound rows are inserted, and a second open of the same directory runs
 * the steps over them. Each case then compares the row as JSON text, which shows both the value
 * and its stored type.
 */
#include "srs/stored_figures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "db/open.h"
#include "seed/seed_test_support.h"
#include "seed/startup_sequence.h"
#include "testing/fake_clock.h"
#include "testing/temp_dir.h"

namespace talmo::srs {
namespace {

using seed::testing::value;

// Scheduling rows as an earlier program, a sync or a hand-edited file may have left them, and what
// the next start makes of them: the scheduler's range, and a due date study can read.
TEST(MendStoredFigures, AStartMendsFiguresOutOfRangeAndLeavesSoundOnes) {
  // 9e999 is infinity in SQLite and ends at the lower bound 0.01, while the finite 1e308 ends at
  // the upper one. Month 13 fits the digit pattern and is caught only because it is no real date.
  // The state 0 case keeps 0.0 although that is below the range.
  const struct {
    const char* stored;  // state, stability, difficulty, due_date as SQL values
    const char* mended;  // stability, difficulty, due_date afterwards
  } cases[] = {
      {"2, 1e308, 5.0, '2026-06-01T00:00:00Z'", R"([3650000.0,5.0,"2026-06-01T00:00:00Z"])"},
      {"2, 9e999, 5.0, '2026-06-01T00:00:00Z'", R"([0.01,5.0,"2026-06-01T00:00:00Z"])"},
      {"2, 'lots', 5.0, '2026-06-01T00:00:00Z'", R"([0.01,5.0,"2026-06-01T00:00:00Z"])"},
      {"3, 4.5, 11.0, '2026-06-01T00:00:00Z'", R"([4.5,10.0,"2026-06-01T00:00:00Z"])"},
      {"2, 4.5, 5.0, 'soon'", R"([4.5,5.0,"2026-05-28T20:26:40Z"])"},
      {"2, 4.5, 5.0, '2026-13-01T00:00:00Z'", R"([4.5,5.0,"2026-05-28T20:26:40Z"])"},
      {"2, 4.5, 5.0, '2026-06-01 00:00:00'", R"([4.5,5.0,"2026-06-01 00:00:00"])"},
      {"0, 0.0, 0.0, '2026-06-01T00:00:00Z'", R"([0.0,0.0,"2026-06-01T00:00:00Z"])"},
      {"2, 4.5, 5.0, '2026-06-01T00:00:00Z'", R"([4.5,5.0,"2026-06-01T00:00:00Z"])"},
  };
  // This instant is 2026-05-28T20:26:40Z, the due date expected wherever the stored one cannot be
  // read.
  const testing::FakeClock clock{TimePoint{std::chrono::seconds(1'780'000'000)}};
  const testing::TempDir dir;
  const seed::testing::FixtureLists lists;
  // Both opens use the same steps, so the second differs from the first only in the rows it finds.
  const std::vector<db::StartupStep> steps = seed::seed_and_repair_steps(lists.texts(), clock);
  {
    // The block ends the first lease and pool before the database is opened again.
    auto pool = db::open_database(dir.path(), steps);
    ASSERT_TRUE(pool) << pool.error().message();
    auto lease = (*pool)->acquire();
    ASSERT_TRUE(lease);
    for (int card = 1; const auto& c : cases) {
      seed::testing::execute(**lease,
                             std::string("INSERT INTO srs_state (card_id, state, stability, "
                                         "difficulty, due_date) VALUES (") +
                                 std::to_string(card++) + ", " + c.stored + ")");
    }
  }
  auto pool = db::open_database(dir.path(), steps);
  ASSERT_TRUE(pool) << pool.error().message();
  auto lease = (*pool)->acquire();
  ASSERT_TRUE(lease);
  // Card ids count from 1 in case order in both loops, so card n is case n here too.
  for (int card = 1; const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(value(**lease,
                    "SELECT json_array(stability, difficulty, due_date) FROM srs_state WHERE "
                    "card_id = " +
                        std::to_string(card++)),
              c.mended);
  }
}

}  // namespace
}  // namespace talmo::srs
