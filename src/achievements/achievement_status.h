// The achievements list for the web interface: every entry with its unlock time and progress.
// Reads only; thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/pool.h"
#include "error/result.h"
#include "host/json.h"
#include "time/clock.h"

namespace talmo::achievements {

struct AchievementStatus {
  std::string key;
  std::string tier;
  bool hidden = false;
  std::optional<std::string> unlocked_at;  // null while locked
  std::int64_t progress = 0;               // the statistic, capped at the target
  std::int64_t target = 0;                 // 1 for Manual entries

  bool operator==(const AchievementStatus&) const = default;
};

// key, tier, hidden, unlocked_at, progress, target, in that order.
void to_json(Json& json, const AchievementStatus& status);

// "get_achievements": the 29 entries in table order. Unlocks nothing, so a reached but not yet
// evaluated entry shows progress == target with unlocked_at null. Gives Database.
Result<std::vector<AchievementStatus>> get_achievements(db::DbPool& pool, const Clock& clock);

}  // namespace talmo::achievements
