/*
 * Reads the figures that achievement rules are judged by, and tells for one entry which figure
 * counts and how much of it is needed. load_achievement_stats runs its queries one after another
 * and fills the struct once all have succeeded, so a caller gets a complete set or an error.
 * current_value and effective_target then work from that struct and the table entry alone, without
 * the database.
 */
#include "achievements/achievement_stats.h"

#include "db/query.h"
#include "stats/review_streak.h"

namespace talmo::achievements {
namespace {

constexpr std::string_view kCountMastered =
    "SELECT COUNT(*) FROM srs_state WHERE mastered_at IS NOT NULL";
constexpr std::string_view kCountReviews = "SELECT COUNT(*) FROM review_log";
constexpr std::string_view kSelectPetLevel = "SELECT level FROM pet_state LIMIT 1";
// The join is needed because is_builtin belongs to the deck, not the card; a card without a
// matching deck row drops out of the count.
constexpr std::string_view kCountCustomWords =
    "SELECT COUNT(*) FROM vocab_cards v JOIN decks d ON d.id = v.deck_id "
    "WHERE d.is_builtin = 0 AND v.deleted_at IS NULL";
constexpr std::string_view kSelectUnlocks = "SELECT key, unlocked_at FROM achievement_unlocks";

// An absent value is passed on as nullopt rather than an error, so callers choose the default: 0
// in read_count, 1 for the pet level.
Result<std::optional<std::int64_t>> read_optional_integer(db::DbPool& pool, std::string_view sql) {
  Result<db::PooledConnection> lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  return db::query_optional_integer(**lease, sql);
}

Result<std::int64_t> read_count(db::DbPool& pool, std::string_view sql) {
  auto value = read_optional_integer(pool, sql);
  if (!value) return std::move(value).error();
  return value->value_or(0);
}

}  // namespace

Result<AchievementStats> load_achievement_stats(db::DbPool& pool, const Clock& clock) {
  Result<std::int64_t> streak = stats::compute_review_streak(pool, clock);
  if (!streak) return std::move(streak).error();
  Result<std::int64_t> mastered = read_count(pool, kCountMastered);
  if (!mastered) return std::move(mastered).error();
  Result<std::int64_t> reviews = read_count(pool, kCountReviews);
  if (!reviews) return std::move(reviews).error();
  // Does not go through read_count, which would turn a missing pet row into level 0 instead of 1.
  Result<std::optional<std::int64_t>> level = read_optional_integer(pool, kSelectPetLevel);
  if (!level) return std::move(level).error();
  Result<std::int64_t> custom_words = read_count(pool, kCountCustomWords);
  if (!custom_words) return std::move(custom_words).error();
  return AchievementStats{.streak = *streak,
                          .mastered = *mastered,
                          .reviews = *reviews,
                          .level = level->value_or(1),
                          .custom_words = *custom_words};
}

Result<std::map<std::string, std::string>> load_achievement_unlocks(db::DbPool& pool) {
  Result<db::PooledConnection> lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  Result<db::Statement> query = (*lease)->prepare(kSelectUnlocks);
  if (!query) return std::move(query).error();
  std::map<std::string, std::string> unlocks;
  while (true) {
    Result<bool> row = query->step();
    if (!row) return std::move(row).error();
    // False means the rows have run out; this is the loop's one successful exit.
    if (!*row) return unlocks;
    unlocks.emplace(query->column_text(0), query->column_text(1));
  }
}

std::int64_t current_value(const AchievementDef& def, const AchievementStats& stats) {
  switch (def.rule) {
    case AchievementRule::kStreak:
      return stats.streak;
    case AchievementRule::kMastered:
      return stats.mastered;
    case AchievementRule::kReviews:
      return stats.reviews;
    case AchievementRule::kLevel:
      return stats.level;
    case AchievementRule::kCustomWords:
      return stats.custom_words;
    case AchievementRule::kManual:
      return 0;
  }
  return 0;  // unreachable: every rule is handled above
}

std::int64_t effective_target(const AchievementDef& def) {
  // The table holds 0 for manual entries; returned as it is, it would make a current value of 0
  // look like a reached target. The cast lets callers compare two signed numbers.
  return def.rule == AchievementRule::kManual ? 1 : static_cast<std::int64_t>(def.target);
}

}  // namespace talmo::achievements
