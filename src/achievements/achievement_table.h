// The built-in table of achievements: what each badge needs. The database only records unlocks.
// Constant data; thread-safe.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace talmo::achievements {

// The statistic an achievement compares with its target; Manual ones unlock only by request.
enum class AchievementRule { kStreak, kMastered, kReviews, kLevel, kCustomWords, kManual };

struct AchievementDef {
  AchievementRule rule;
  std::uint64_t target;   // 0 for Manual
  std::string_view key;   // unique
  std::string_view tier;  // "bronze", "silver", "gold", "platinum" or "legendary"
  bool hidden;            // only how the web interface shows it while locked
};

// In the order of evaluation and of every reply.
inline constexpr std::array<AchievementDef, 29> kAchievementTable = {{
    {AchievementRule::kStreak, 3, "streak_3", "bronze", false},
    {AchievementRule::kStreak, 7, "streak_7", "silver", false},
    {AchievementRule::kStreak, 14, "streak_14", "silver", false},
    {AchievementRule::kStreak, 30, "streak_30", "gold", false},
    {AchievementRule::kStreak, 100, "streak_100", "platinum", false},
    {AchievementRule::kStreak, 365, "streak_365", "legendary", false},
    {AchievementRule::kMastered, 1, "master_1", "bronze", false},
    {AchievementRule::kMastered, 10, "master_10", "bronze", false},
    {AchievementRule::kMastered, 50, "master_50", "silver", false},
    {AchievementRule::kMastered, 100, "master_100", "gold", false},
    {AchievementRule::kMastered, 250, "master_250", "platinum", false},
    {AchievementRule::kMastered, 500, "master_500", "legendary", false},
    {AchievementRule::kReviews, 50, "review_50", "bronze", false},
    {AchievementRule::kReviews, 250, "review_250", "silver", false},
    {AchievementRule::kReviews, 1000, "review_1000", "gold", false},
    {AchievementRule::kLevel, 5, "level_5", "bronze", false},
    {AchievementRule::kLevel, 10, "level_10", "silver", false},
    {AchievementRule::kLevel, 20, "level_20", "gold", false},
    // Counts every review, like review_50.
    {AchievementRule::kReviews, 100, "feed_100", "silver", false},
    {AchievementRule::kCustomWords, 1, "custom_word_1", "bronze", false},
    {AchievementRule::kCustomWords, 50, "custom_word_50", "silver", false},
    {AchievementRule::kManual, 0, "perfect_1", "silver", false},
    {AchievementRule::kManual, 0, "perfect_10", "gold", false},
    {AchievementRule::kManual, 0, "import_csv", "bronze", false},
    {AchievementRule::kManual, 0, "deck_complete", "gold", false},
    {AchievementRule::kManual, 0, "early_bird", "silver", true},
    {AchievementRule::kManual, 0, "night_owl", "silver", true},
    {AchievementRule::kManual, 0, "weekend_warrior", "silver", true},
    {AchievementRule::kManual, 0, "comeback", "gold", true},
}};

// The entry whose key equals `key` byte for byte, or null.
const AchievementDef* find_achievement(std::string_view key);

}  // namespace talmo::achievements
