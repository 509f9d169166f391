#include "feeding/feeding_review.h"

#include <string>

#include "db/in_transaction.h"
#include "db/query.h"
#include "feeding/session_records.h"
#include "feeding/session_store.h"
#include "logging/logging.h"
#include "pet/apply_reward.h"
#include "pet/pet_store.h"
#include "review/review_log.h"
#include "srs/rating.h"
#include "srs/state_store.h"
#include "sync/outbox.h"
#include "time/format.h"

namespace talmo::feeding {
namespace {

constexpr std::string_view kLogTarget = "talmo_lib::commands::feeding";

constexpr std::string_view kSelectItem =
    "SELECT i.id, i.session_id, i.card_id, i.submitted_at, i.rating, i.review_log_id,\n"
    "i.reward_hunger, i.reward_xp, i.next_due, i.scheduled_days, i.reward_capped,\n"
    "s.session_type, s.source, s.expires_at, s.completed_at, s.expired_at\n"
    "FROM feeding_session_items i JOIN feeding_sessions s ON s.id = i.session_id\n"
    "WHERE i.id = ?1";

constexpr std::string_view kSelectCompletedAt =
    "SELECT completed_at FROM feeding_sessions WHERE id = ?1";

constexpr std::string_view kMarkExpired =
    "UPDATE feeding_sessions SET expired_at = COALESCE(expired_at, ?2) WHERE id = ?1";

constexpr std::string_view kMarkSubmitted =
    "UPDATE feeding_session_items SET submitted_at = ?2, rating = ?3, review_log_id = ?4,\n"
    "reward_hunger = ?5, reward_xp = ?6, next_due = ?7, scheduled_days = ?8, reward_capped = ?9\n"
    "WHERE id = ?1";

constexpr std::string_view kCountOpenItems =
    "SELECT COUNT(*) FROM feeding_session_items WHERE session_id = ?1 AND submitted_at IS NULL";

constexpr std::string_view kCompleteSession =
    "UPDATE feeding_sessions SET completed_at = ?2 WHERE id = ?1";

struct FeedingItemRow {
  std::int64_t id = 0;
  std::string session_id;
  std::int64_t card_id = 0;
  std::optional<std::string> submitted_at;
  double reward_hunger = 0.0;
  std::int64_t reward_xp = 0;
  std::optional<std::string> next_due;
  std::optional<std::int64_t> scheduled_days;
  bool reward_capped = false;
  std::string session_type;
  std::string source;
  std::string expires_at;
  std::optional<std::string> completed_at;
  std::optional<std::string> expired_at;
};

Result<FeedingItemRow> load_item(db::Connection& connection, std::int64_t item_id) {
  Result<db::Statement> query = connection.prepare(kSelectItem);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind(1, item_id); !bound) return std::move(bound).error();
  Result<bool> found = query->step();
  if (!found) return std::move(found).error();
  if (!*found) return AppError::session_item_not_found(item_id);
  return FeedingItemRow{.id = query->column_int64(0),
                        .session_id = query->column_text(1),
                        .card_id = query->column_int64(2),
                        .submitted_at = query->column_optional_text(3),
                        .reward_hunger = query->column_double(6),
                        .reward_xp = query->column_int64(7),
                        .next_due = query->column_optional_text(8),
                        .scheduled_days = query->column_optional_int64(9),
                        .reward_capped = query->column_int64(10) != 0,
                        .session_type = query->column_text(11),
                        .source = query->column_text(12),
                        .expires_at = query->column_text(13),
                        .completed_at = query->column_optional_text(14),
                        .expired_at = query->column_optional_text(15)};
}

// The reply to an item answered before, from what was stored then.
Result<SubmitFeedingReviewResponse> duplicate_reply(db::Connection& connection,
                                                    const FeedingItemRow& item) {
  Result<pet::PetState> pet_state = pet::load_pet_state(connection);
  if (!pet_state) return std::move(pet_state).error();
  Result<db::Statement> session = connection.prepare(kSelectCompletedAt);
  if (!session) return std::move(session).error();
  if (Status bound = session->bind(1, item.session_id); !bound) return std::move(bound).error();
  Result<bool> found = session->step();
  if (!found) return std::move(found).error();
  if (!*found) return AppError::session_not_found(item.session_id);
  return SubmitFeedingReviewResponse{.session_id = item.session_id,
                                     .session_type = item.session_type,
                                     .duplicate = true,
                                     .reward_hunger = item.reward_hunger,
                                     .reward_xp = item.reward_xp,
                                     .reward_applied = item.reward_hunger > 0.0,
                                     .reward_capped = item.reward_capped,
                                     .pet_state = *pet_state,
                                     .completed = !session->is_null(0),
                                     .next_due = item.next_due,
                                     .scheduled_days = item.scheduled_days};
}

struct Schedule {
  std::optional<std::string> next_due;
  std::optional<std::int64_t> scheduled_days;
};

// Schedules the card of a due-review item; a practice item leaves its schedule alone.
Result<Schedule> schedule_card(db::Connection& connection, const FeedingItemRow& item,
                               std::uint8_t rating, TimePoint now) {
  if (item.session_type != kDueReviewType) return Schedule{};
  Result<srs::SrsStateRow> row = srs::load_srs_state(connection, item.card_id, now);
  if (!row) return std::move(row).error();
  Result<srs::SrsStepResult> step = srs::compute_srs_step(*row, rating, now);
  if (!step) return std::move(step).error();
  if (Status applied = srs::apply_review(connection, item.card_id, *step); !applied) {
    return std::move(applied).error();
  }
  return Schedule{format_timestamp(step->row.due), step->interval_days};
}

// Queues a due-review answer for sync; returns the event id when an event was written.
Result<std::optional<std::string>> queue_review_event(db::Connection& connection,
                                                      const Clock& clock,
                                                      const FeedingItemRow& item,
                                                      std::uint8_t rating, std::int64_t reward_xp) {
  if (item.session_type != kDueReviewType) return std::optional<std::string>();
  Result<std::optional<std::string>> event_id = sync::enqueue_event_for_card(
      connection, clock, item.card_id,
      {.kind = sync::OutboxEventKind::kReview, .rating = rating, .reward_xp = reward_xp});
  if (event_id && !*event_id) {
    logging::logger(kLogTarget)
        ->warn("sync: feeding review of card {} skipped \u2014 no uid", item.card_id);
  }
  return event_id;
}

// Refuses an item whose card was deleted or no longer has the texts the item asked about: the
// answer was judged against them.
Status check_item_card(db::Connection& connection, const FeedingItemRow& item) {
  Result<ItemCard> card = item_card(connection, item.id);
  if (!card) return std::move(card).error();
  switch (*card) {
    case ItemCard::kCurrent:
      return {};
    case ItemCard::kGone:
      return AppError::session_item_unavailable();
    case ItemCard::kChanged:
      return AppError::session_item_stale(item.id);
  }
  return AppError::session_item_unavailable();
}

// Grades an open item of an open session; the caller commits.
Result<SubmitFeedingReviewResponse> grade(db::Connection& connection, const Clock& clock,
                                          const FeedingItemRow& item, std::uint8_t rating,
                                          std::optional<std::int64_t> elapsed_ms, TimePoint now,
                                          const std::string& now_text) {
  if (Result<srs::Rating> valid = srs::parse_rating(rating); !valid) {
    return std::move(valid).error();
  }
  if (Status current = check_item_card(connection, item); !current) {
    return std::move(current).error();
  }

  Result<Schedule> schedule = schedule_card(connection, item, rating, now);
  if (!schedule) return std::move(schedule).error();
  Result<pet::PetRewardOutcome> reward =
      pet::apply_pet_reward(connection, now, item.session_type, rating);
  if (!reward) return std::move(reward).error();
  Result<std::optional<std::string>> event_id =
      queue_review_event(connection, clock, item, rating, reward->reward_xp);
  if (!event_id) return std::move(event_id).error();
  Result<std::int64_t> log_id =
      review::append_review_log(connection, {.card_id = item.card_id,
                                             .rating = rating,
                                             .reviewed_at = now,
                                             .source = item.source,
                                             .elapsed_ms = elapsed_ms,
                                             .session_id = item.session_id,
                                             .reward_hunger = reward->hunger_gained,
                                             .reward_xp = reward->reward_xp,
                                             .sync_event_id = *event_id});
  if (!log_id) return std::move(log_id).error();
  if (Status marked = db::run_statement(
          connection, kMarkSubmitted, item.id, now_text, static_cast<std::int64_t>(rating), *log_id,
          reward->hunger_gained, reward->reward_xp, schedule->next_due, schedule->scheduled_days,
          static_cast<std::int64_t>(reward->reward_capped ? 1 : 0));
      !marked) {
    return std::move(marked).error();
  }

  Result<std::int64_t> open_items = db::query_integer(connection, kCountOpenItems, item.session_id);
  if (!open_items) return std::move(open_items).error();
  const bool completed = *open_items == 0;
  if (completed) {
    if (Status done = db::run_statement(connection, kCompleteSession, item.session_id, now_text);
        !done) {
      return std::move(done).error();
    }
  }
  Result<pet::PetState> pet_state = pet::load_pet_state(connection);
  if (!pet_state) return std::move(pet_state).error();
  return SubmitFeedingReviewResponse{.session_id = item.session_id,
                                     .session_type = item.session_type,
                                     .duplicate = false,
                                     .reward_hunger = reward->hunger_gained,
                                     .reward_xp = reward->reward_xp,
                                     .reward_applied = reward->reward_applied,
                                     .reward_capped = reward->reward_capped,
                                     .pet_state = *pet_state,
                                     .completed = completed,
                                     .next_due = schedule->next_due,
                                     .scheduled_days = schedule->scheduled_days};
}

Result<std::optional<SubmitFeedingReviewResponse>> engaged(
    Result<SubmitFeedingReviewResponse> reply) {
  if (!reply) return std::move(reply).error();
  return std::optional<SubmitFeedingReviewResponse>(*std::move(reply));
}

// Answers the item, or gives nothing when its session has expired: the expiry mark is then to be
// committed and the answer refused.
Result<std::optional<SubmitFeedingReviewResponse>> answer(db::Connection& connection,
                                                          const Clock& clock, std::int64_t item_id,
                                                          std::uint8_t rating,
                                                          std::optional<std::int64_t> elapsed_ms) {
  const TimePoint now = clock.now();
  const std::string now_text = format_timestamp(now);
  Result<FeedingItemRow> item = load_item(connection, item_id);
  if (!item) return std::move(item).error();
  if (item->submitted_at) return engaged(duplicate_reply(connection, *item));
  if (item->expired_at || item->expires_at <= now_text) {
    if (Status marked = db::run_statement(connection, kMarkExpired, item->session_id, now_text);
        !marked) {
      return std::move(marked).error();
    }
    return std::optional<SubmitFeedingReviewResponse>();
  }
  if (item->completed_at) return AppError::invalid_session_state("session is already completed");
  return engaged(grade(connection, clock, *item, rating, elapsed_ms, now, now_text));
}

}  // namespace

Result<SubmitFeedingReviewResponse> process_feeding_review(db::DbPool& pool, const Clock& clock,
                                                           std::int64_t item_id,
                                                           std::uint8_t rating,
                                                           std::optional<std::int64_t> elapsed_ms) {
  Result<std::optional<SubmitFeedingReviewResponse>> outcome =
      db::in_transaction(pool, [&](db::Connection& connection) {
        return answer(connection, clock, item_id, rating, elapsed_ms);
      });
  if (!outcome) return std::move(outcome).error();
  if (!*outcome) return AppError::session_expired();
  return **std::move(outcome);
}

}  // namespace talmo::feeding
