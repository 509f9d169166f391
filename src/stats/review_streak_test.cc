#include "stats/review_streak.h"

#include <gtest/gtest.h>

#include "stats/calendar_day.h"

namespace talmo::stats {
namespace {

struct StreakCase {
  const char* name;
  const char* today;
  std::vector<std::optional<std::string>> days_newest_first;
  std::int64_t streak;
};

TEST(StreakFromDaysTest, CountsTheRunEndingTodayOrYesterday) {
  const std::vector<StreakCase> cases = {
      {"no reviews", "2025-03-07", {}, 0},
      {"today and the two days before",
       "2025-03-07",
       {"2025-03-07", "2025-03-06", "2025-03-05"},
       3},
      {"none today keeps yesterday's run", "2025-03-07", {"2025-03-06", "2025-03-05"}, 2},
      {"only two days ago", "2025-03-07", {"2025-03-05"}, 0},
      {"gap yesterday", "2025-03-07", {"2025-03-07", "2025-03-05", "2025-03-04"}, 1},
      {"gap ends an older run", "2025-03-07", {"2025-03-06", "2025-03-04", "2025-03-03"}, 1},
      {"newest day after today", "2025-03-07", {"2025-03-08", "2025-03-07", "2025-03-06"}, 0},
      {"across a leap day and a year", "2024-03-01", {"2024-03-01", "2024-02-29", "2024-02-28"}, 3},
      {"across New Year", "2025-01-01", {"2024-12-31", "2024-12-30"}, 2},
      {"null day ends the walk", "2025-03-07", {"2025-03-07", std::nullopt, "2025-03-06"}, 1},
      {"malformed day ends the walk", "2025-03-07", {"2025-03-07", "2025-3-06", "2025-03-05"}, 1},
      {"impossible date ends the walk", "2025-03-01", {"2025-03-01", "2025-02-29"}, 1},
      {"null first gives 0", "2025-03-07", {std::nullopt, "2025-03-07"}, 0},
  };
  for (const StreakCase& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(streak_from_days(row.days_newest_first, row.today), row.streak);
  }
}

TEST(ParseDayTest, AcceptsOnlyRealDaysInTheStoredForm) {
  EXPECT_EQ(parse_day("2024-02-29"),
            std::chrono::sys_days(std::chrono::year(2024) / std::chrono::February / 29));
  for (const char* text : {"", "2025-02-29", "2025-13-01", "2025-00-10", "2025-03-7", "2025-03-07Z",
                           "2025/03/07", "+025-03-07", "2025-0a-07", "20250-3-07"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parse_day(text), std::nullopt);
  }
}

}  // namespace
}  // namespace talmo::stats
