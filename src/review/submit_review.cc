/*
 * Grades one card and stores what follows from the grade in one transaction: the new schedule, the
 * pet's reward, the sync event and the log entry. submit_review opens the transaction and runs
 * review_card in it, where each step feeds the next and the first error ends the work. Once that
 * has succeeded, the caller's callback runs outside the transaction.
 */
#include "review/submit_review.h"

#include <optional>
#include <string>

#include "db/in_transaction.h"
#include "logging/logging.h"
#include "pet/apply_reward.h"
#include "pet/pet_store.h"
#include "review/review_log.h"
#include "srs/state_store.h"
#include "sync/outbox.h"
#include "time/format.h"

namespace talmo::review {
namespace {

constexpr std::string_view kLogTarget = "talmo_lib::commands::vocab";
constexpr std::string_view kDueSource = "due";

// The loader reports a missing card in terms of a feeding session, which this path doesn't have,
// so that one error is reworded; others pass through unchanged.
Result<srs::SrsStateRow> load_reviewed_card(db::Connection& connection, std::int64_t card_id,
                                            TimePoint now) {
  Result<srs::SrsStateRow> row = srs::load_srs_state(connection, card_id, now);
  if (!row && row.error().kind() == ErrorKind::kSessionItemUnavailable) {
    return AppError::card_not_found(card_id);
  }
  return row;
}

// Queues the review for sync when the card has a uid; returns the event id it was queued under.
Result<std::optional<std::string>> queue_review_event(db::Connection& connection,
                                                      const Clock& clock, std::int64_t card_id,
                                                      std::uint8_t rating, std::int64_t reward_xp) {
  Result<std::optional<std::string>> event_id = sync::enqueue_event_for_card(
      connection, clock, card_id,
      {.kind = sync::OutboxEventKind::kReview, .rating = rating, .reward_xp = reward_xp});
  // Two levels: a failed result is a database or queue error, while a success holding nothing
  // means the card has no uid. The latter only warns, and the review still counts.
  if (event_id && !*event_id) {
    logging::logger(kLogTarget)
        ->warn("sync: review of card {} skipped \u2014 no uid assigned", card_id);
  }
  return event_id;
}

// The review's work on the caller's transaction.
Result<ReviewResult> review_card(db::Connection& connection, const Clock& clock,
                                 std::int64_t card_id, std::uint8_t rating) {
  // Read once, so that loading, grading, reward and log entry agree on the moment of the review.
  const TimePoint now = clock.now();

  Result<srs::SrsStateRow> row = load_reviewed_card(connection, card_id, now);
  if (!row) return std::move(row).error();
  // Only computes the next schedule; apply_review below stores it.
  Result<srs::SrsStepResult> step = srs::fsrs_review_card(*row, rating, now);
  if (!step) return std::move(step).error();
  if (Status applied = srs::apply_review(connection, card_id, *step); !applied) {
    return std::move(applied).error();
  }
  Result<pet::PetRewardOutcome> reward = pet::apply_pet_reward(connection, now, kDueSource, rating);
  if (!reward) return std::move(reward).error();
  // Must follow the reward, whose XP the event carries, and precede the log entry, which stores
  // the event id.
  Result<std::optional<std::string>> event_id =
      queue_review_event(connection, clock, card_id, rating, reward->reward_xp);
  if (!event_id) return std::move(event_id).error();
  // The source is the one the reward was computed for. An empty event id marks a review that was
  // not queued.
  if (Result<std::int64_t> logged =
          append_review_log(connection, {.card_id = card_id,
                                         .rating = rating,
                                         .reviewed_at = now,
                                         .source = std::string(kDueSource),
                                         .elapsed_ms = std::nullopt,
                                         .session_id = std::nullopt,
                                         .reward_hunger = reward->hunger_gained,
                                         .reward_xp = reward->reward_xp,
                                         .sync_event_id = *event_id});
      !logged) {
    return std::move(logged).error();
  }
  // Loaded after the reward, so that the reply shows the pet as the reward left it.
  Result<pet::PetState> pet_state = pet::load_pet_state(connection);
  if (!pet_state) return std::move(pet_state).error();
  return ReviewResult{.next_due = format_timestamp(step->row.due),
                      .scheduled_days = step->interval_days,
                      .new_stability = step->row.stability,
                      .new_difficulty = step->row.difficulty,
                      .pet_hunger_gained = reward->hunger_gained,
                      .reward_xp = reward->reward_xp,
                      .pet_state = *pet_state,
                      .reward_applied = reward->reward_applied,
                      .reward_capped = reward->reward_capped};
}

}  // namespace

Result<ReviewResult> submit_review(db::DbPool& pool, const Clock& clock, std::int64_t card_id,
                                   std::uint8_t rating, const AfterReviewCommitted& after_commit) {
  Result<ReviewResult> reviewed = db::in_transaction(pool, [&](db::Connection& connection) {
    return review_card(connection, clock, card_id, rating);
  });
  // Skipped when the review failed or the caller passed an empty callback.
  if (reviewed && after_commit) after_commit();
  return reviewed;
}

}  // namespace talmo::review
