#include "stats/review_dates.h"

#include <optional>

#include "db/query.h"
#include "time/format.h"

namespace talmo::stats {
namespace {

// The bound day text compares with the stored time texts, so a review from the first second of
// that day is in.
constexpr std::string_view kSelectRecentReviewDays =
    "SELECT DISTINCT date(reviewed_at) AS review_date FROM review_log WHERE reviewed_at >= ?1 "
    "ORDER BY review_date ASC";

constexpr std::chrono::days kWindow{30};

}  // namespace

Result<std::vector<std::string>> get_review_dates(db::DbPool& pool, const Clock& clock) {
  Result<db::PooledConnection> lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  Result<db::Statement> query = (*lease)->prepare(kSelectRecentReviewDays);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind_all(format_day(clock.now() - kWindow)); !bound) {
    return std::move(bound).error();
  }
  auto days = db::collect_rows<std::optional<std::string>>(
      *query, [](db::Statement& row) { return row.column_optional_text(0); });
  if (!days) return std::move(days).error();
  std::vector<std::string> listed;
  for (std::optional<std::string>& day : *days) {
    if (day) listed.push_back(std::move(*day));
  }
  return listed;
}

}  // namespace talmo::stats
