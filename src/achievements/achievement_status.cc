/*
 * Builds the achievements list by matching the constant table against the statistics and the
 * recorded unlocks. The table drives the loop, so an unlock row whose key is not in the table does
 * not appear in the list. If either read fails, its error is returned and no partial list is
 * given.
 */
#include "achievements/achievement_status.h"

#include <algorithm>

#include "achievements/achievement_stats.h"

namespace talmo::achievements {

void to_json(Json& json, const AchievementStatus& status) {
  json = Json::object();
  json["key"] = status.key;
  json["tier"] = status.tier;
  json["hidden"] = status.hidden;
  json["unlocked_at"] = status.unlocked_at;
  json["progress"] = status.progress;
  json["target"] = status.target;
}

Result<std::vector<AchievementStatus>> get_achievements(db::DbPool& pool, const Clock& clock) {
  Result<AchievementStats> stats = load_achievement_stats(pool, clock);
  if (!stats) return std::move(stats).error();
  auto unlocks = load_achievement_unlocks(pool);
  if (!unlocks) return std::move(unlocks).error();
  std::vector<AchievementStatus> statuses;
  for (const AchievementDef& def : kAchievementTable) {
    const auto unlock = unlocks->find(std::string(def.key));
    const std::int64_t target = effective_target(def);
    // Progress follows the present figure even after an unlock: 64 reviews against a target of 50
    // show 50, while a streak that fell back to 1 shows 1 of 3.
    statuses.push_back({.key = std::string(def.key),
                        .tier = std::string(def.tier),
                        .hidden = def.hidden,
                        .unlocked_at = unlock == unlocks->end()
                                           ? std::nullopt
                                           : std::optional<std::string>(unlock->second),
                        .progress = std::min(current_value(def, *stats), target),
                        .target = target});
  }
  return statuses;
}

}  // namespace talmo::achievements
