// The review streak: how many consecutive UTC calendar days, ending today or yesterday, have at
// least one review. Reads only; thread-safe (each call borrows its own connection).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/pool.h"
#include "error/result.h"
#include "time/clock.h"

namespace talmo::stats {

// Walks `days_newest_first` ("%Y-%m-%d" texts, null for a review date SQLite could not read) from
// `today`: a run that reaches today or yesterday counts all its consecutive days; the first gap,
// null or malformed day ends the walk. A newest day after today gives 0. Pure.
std::int64_t streak_from_days(const std::vector<std::optional<std::string>>& days_newest_first,
                              std::string_view today);

// The streak of the whole review history, with today the UTC date of `clock`. Gives Database.
Result<std::int64_t> compute_review_streak(db::DbPool& pool, const Clock& clock);

}  // namespace talmo::stats
