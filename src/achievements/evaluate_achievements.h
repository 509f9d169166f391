// The evaluator: unlocks every automatic achievement whose statistic has reached its target.
// Thread-safe; may run from a command and the sync cycle at once, each newly reached key being
// reported by exactly one of them.
#pragma once

#include <string>
#include <vector>

#include "db/pool.h"
#include "error/result.h"
#include "time/clock.h"

namespace talmo::achievements {

// "check_and_unlock_achievements": records an unlock (the database's time) for each locked,
// automatic entry at or past its target and returns the keys this call inserted, in table order.
// Manual entries are never unlocked here. Gives Database; unlocks inserted before an error stay.
Result<std::vector<std::string>> evaluate_achievements(db::DbPool& pool, const Clock& clock);

}  // namespace talmo::achievements
