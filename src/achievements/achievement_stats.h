// The learning figures the achievement rules compare, the recorded unlocks, and how far an entry
// has come. Reads only; thread-safe (each statement borrows its own connection).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "achievements/achievement_table.h"
#include "db/pool.h"
#include "error/result.h"
#include "time/clock.h"

namespace talmo::achievements {

struct AchievementStats {
  std::int64_t streak = 0;        // review streak, today by the clock
  std::int64_t mastered = 0;      // cards marked mastered, every deck
  std::int64_t reviews = 0;       // every review-log row
  std::int64_t level = 1;         // the pet's level; 1 without a pet row
  std::int64_t custom_words = 0;  // live cards of the learner's own decks, archived ones too

  bool operator==(const AchievementStats&) const = default;
};

// Five reads in the order of the fields; the first failing one ends it. Gives Database.
Result<AchievementStats> load_achievement_stats(db::DbPool& pool, const Clock& clock);

// Unlocked keys with their unlocked_at texts. Gives Database.
Result<std::map<std::string, std::string>> load_achievement_unlocks(db::DbPool& pool);

// The statistic `def` compares (0 for Manual) and the target it needs (1 for Manual).
std::int64_t current_value(const AchievementDef& def, const AchievementStats& stats);
std::int64_t effective_target(const AchievementDef& def);

}  // namespace talmo::achievements
