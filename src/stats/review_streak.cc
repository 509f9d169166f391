#include "stats/review_streak.h"

#include "db/query.h"
#include "stats/calendar_day.h"
#include "time/format.h"

namespace talmo::stats {
namespace {

constexpr std::string_view kSelectReviewDaysNewestFirst =
    "SELECT DISTINCT date(reviewed_at) AS review_date FROM review_log ORDER BY review_date DESC";

}  // namespace

std::int64_t streak_from_days(const std::vector<std::optional<std::string>>& days_newest_first,
                              std::string_view today) {
  const std::optional<std::chrono::sys_days> today_day = parse_day(today);
  if (!today_day) return 0;
  const std::chrono::sys_days yesterday = *today_day - std::chrono::days(1);
  std::chrono::sys_days expected = *today_day;
  std::int64_t count = 0;
  for (const std::optional<std::string>& text : days_newest_first) {
    const std::optional<std::chrono::sys_days> day = text ? parse_day(*text) : std::nullopt;
    if (!day) break;
    if (*day == expected || (count == 0 && *day == yesterday)) {
      ++count;
      expected = *day - std::chrono::days(1);
    } else {
      break;
    }
  }
  return count;
}

Result<std::int64_t> compute_review_streak(db::DbPool& pool, const Clock& clock) {
  Result<db::PooledConnection> lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  Result<db::Statement> query = (*lease)->prepare(kSelectReviewDaysNewestFirst);
  if (!query) return std::move(query).error();
  auto days = db::collect_rows<std::optional<std::string>>(
      *query, [](db::Statement& row) { return row.column_optional_text(0); });
  if (!days) return std::move(days).error();
  return streak_from_days(*days, format_day(clock.now()));
}

}  // namespace talmo::stats
