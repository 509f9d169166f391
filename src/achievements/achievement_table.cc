/*
 * Finds an entry by scanning the constant table, so the returned pointer stays valid throughout
 * the run.
 */
#include "achievements/achievement_table.h"

namespace talmo::achievements {

const AchievementDef* find_achievement(std::string_view key) {
  for (const AchievementDef& def : kAchievementTable) {
    if (def.key == key) return &def;
  }
  return nullptr;
}

}  // namespace talmo::achievements
