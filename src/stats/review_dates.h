// The days with reviews in the last month. Reads only; thread-safe (each call borrows its own
// connection).
#pragma once

#include <string>
#include <vector>

#include "db/pool.h"
#include "error/result.h"
#include "time/clock.h"

namespace talmo::stats {

// "get_review_dates": every UTC day ("%Y-%m-%d") with a review stamped on or after the start of
// the UTC day 30 days before `clock`'s today, oldest first, each once (days after today included,
// unreadable dates dropped). Gives Database.
Result<std::vector<std::string>> get_review_dates(db::DbPool& pool, const Clock& clock);

}  // namespace talmo::stats
