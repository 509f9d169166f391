/*
 * Compares the current statistics with each automatic entry and records those that have reached
 * their target. Statistics and unlocks are read once before the loop, so the whole pass judges by
 * the same figures.
 */
#include "achievements/evaluate_achievements.h"

#include "achievements/achievement_stats.h"
#include "achievements/unlock_row.h"

namespace talmo::achievements {

Result<std::vector<std::string>> evaluate_achievements(db::DbPool& pool, const Clock& clock) {
  Result<AchievementStats> stats = load_achievement_stats(pool, clock);
  if (!stats) return std::move(stats).error();
  auto unlocks = load_achievement_unlocks(pool);
  if (!unlocks) return std::move(unlocks).error();
  std::vector<std::string> unlocked;
  for (const AchievementDef& def : kAchievementTable) {
    if (def.rule == AchievementRule::kManual || unlocks->contains(std::string(def.key))) continue;
    if (current_value(def, *stats) < effective_target(def)) continue;
    // Leased for one insert and given back at the end of the iteration, so entries that are
    // skipped take no connection.
    Result<db::PooledConnection> lease = pool.acquire();
    if (!lease) return std::move(lease).error();
    Result<bool> inserted = insert_unlock_row(**lease, def.key);
    if (!inserted) return std::move(inserted).error();
    // False when another caller recorded the key after the unlocks were read; that caller reports
    // it, not this one.
    if (*inserted) unlocked.emplace_back(def.key);
  }
  return unlocked;
}

}  // namespace talmo::achievements
