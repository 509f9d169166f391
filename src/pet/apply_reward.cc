/*
 * Carries one review rating through to the pet row: it validates the rating, loads the vitals, has
 * feed_pet work out the new ones, writes them back and logs the step. It opens no transaction
 * itself, so reading and writing as one unit depends on the caller's.
 */
#include "pet/apply_reward.h"

#include "db/query.h"
#include "logging/logging.h"
#include "time/format.h"

namespace talmo::pet {
namespace {

constexpr std::string_view kLogTarget = "talmo_lib::pet::reward";

constexpr std::string_view kSelectVitals =
    "SELECT hunger_level, exp, level FROM pet_state WHERE id = 1";

constexpr std::string_view kUpdateVitals =
    "UPDATE pet_state SET hunger_level = ?1, exp = ?2, level = ?3, updated_at = ?4 WHERE id = 1";

Result<PetVitals> load_vitals(db::Connection& connection) {
  Result<db::Statement> query = db::query_required_row(connection, kSelectVitals);
  if (!query) return std::move(query).error();
  return PetVitals{.hunger_level = query->column_double(0),
                   .exp = query->column_int64(1),
                   .level = query->column_int64(2)};
}

}  // namespace

Result<PetRewardOutcome> apply_pet_reward(db::Connection& connection, TimePoint now,
                                          std::string_view source, std::uint8_t rating) {
  Result<srs::Rating> parsed = srs::parse_rating(rating);
  if (!parsed) return std::move(parsed).error();
  Result<PetVitals> before = load_vitals(connection);
  if (!before) return std::move(before).error();
  const FedPet fed = feed_pet(*before, *parsed, source);
  // Writes whole values, not increments, so a change made to the row since the load would be
  // overwritten; keep both in one transaction.
  if (Status stored = db::run_statement(connection, kUpdateVitals, fed.after.hunger_level,
                                        fed.after.exp, fed.after.level, format_timestamp(now));
      !stored) {
    return std::move(stored).error();
  }
  // Logged once the update has succeeded but before the caller commits, so a later rollback leaves
  // this line in the log.
  logging::logger(kLogTarget)
      ->info(
          "[REWARD] rating={} session={} hunger: {:.1f} \u2192 {:.1f} (was_hungry={} "
          "satiety_triggered={})",
          rating, source, before->hunger_level, fed.after.hunger_level, fed.was_hungry,
          fed.rescued);
  return fed.outcome;
}

}  // namespace talmo::pet
