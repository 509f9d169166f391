/*
 * Answers whether a card can be studied now by running queries in a fixed order and returning at
 * the first one that settles it. compute_due_status reads the clock once, hands the formatted time
 * to the due counts and the day to the quota check, and builds its result through card_waiting,
 * nothing_waiting or not_due. A failed query ends the check with its error.
 */
#include "pet/due_status.h"

#include <string>

#include "db/query.h"
#include "time/format.h"

namespace talmo::pet {
namespace {

// Ends inside a WHERE clause so that a query can add its own conditions with AND. Cards in
// inactive or archived decks drop out here, for the counts and the earliest date alike.
#define TALMO_STUDY_CARDS                    \
  "FROM srs_state s\n"                       \
  "JOIN vocab_cards v ON v.id = s.card_id\n" \
  "JOIN decks d ON d.id = v.deck_id\n"       \
  "WHERE d.is_active = 1 AND d.is_archived = 0\n"

// due_date is compared as text, so ?1 must have the format of the stored values. A card in state 0
// with learning_step 1 counts here, which keeps it out of kCountDueNewCards and free of the quota.
constexpr std::string_view kCountDueReviews = "SELECT COUNT(*) AS count\n" TALMO_STUDY_CARDS
                                              "AND s.due_date <= ?1\n"
                                              "AND s.mastered_at IS NULL\n"
                                              "AND (s.state > 0 OR s.learning_step > 0)";

constexpr std::string_view kSelectQuota =
    "SELECT new_cards_today, new_cards_date, new_card_cap FROM pet_state WHERE id = 1";

constexpr std::string_view kEarliestPendingDue =
    "SELECT MIN(s.due_date) AS next_due\n" TALMO_STUDY_CARDS "AND s.mastered_at IS NULL";

constexpr std::string_view kCountDueNewCards = "SELECT COUNT(*) AS count\n" TALMO_STUDY_CARDS
                                               "AND s.due_date <= ?1\n"
                                               "AND s.mastered_at IS NULL\n"
                                               "AND s.state = 0 AND s.learning_step = 0";

constexpr std::string_view kCountEnrolled = "SELECT COUNT(*) AS count\n" TALMO_STUDY_CARDS;

constexpr std::string_view kCountUnmastered =
    "SELECT COUNT(*) AS count\n" TALMO_STUDY_CARDS "AND s.mastered_at IS NULL";

#undef TALMO_STUDY_CARDS

template <typename... Args>
Result<std::int64_t> count(db::Connection& connection, std::string_view sql, const Args&... args) {
  Result<db::Statement> query = db::query_required_row(connection, sql, args...);
  if (!query) return std::move(query).error();
  return query->column_int64(0);
}

Result<DueCardReadyPayload> not_due(db::Connection& connection, NoCardReason reason) {
  // MIN over no rows still yields one row, holding NULL, so without pending cards this succeeds
  // and next_due_at stays empty.
  Result<db::Statement> query = db::query_required_row(connection, kEarliestPendingDue);
  if (!query) return std::move(query).error();
  return DueCardReadyPayload{
      .has_due = false, .no_card_reason = reason, .next_due_at = query->column_optional_text(0)};
}

DueCardReadyPayload card_waiting() {
  return {.has_due = true, .no_card_reason = std::nullopt, .next_due_at = std::nullopt};
}

DueCardReadyPayload nothing_waiting(NoCardReason reason) {
  return {.has_due = false, .no_card_reason = reason, .next_due_at = std::nullopt};
}

}  // namespace

Result<DueCardReadyPayload> compute_due_status(db::Connection& connection, const Clock& clock) {
  const TimePoint now = clock.now();
  const std::string now_text = format_timestamp(now);
  const std::string today = format_day(now);

  Result<std::int64_t> due_reviews = count(connection, kCountDueReviews, now_text);
  if (!due_reviews) return std::move(due_reviews).error();
  if (*due_reviews > 0) return card_waiting();

  Result<db::Statement> quota = db::query_required_row(connection, kSelectQuota);
  if (!quota) return std::move(quota).error();
  // The arguments are not in column order: column 0 is the count, 1 its day, 2 the cap. A count of
  // 10 under a cap of 10 holds new cards back only when its day is today.
  if (new_card_quota_exhausted(quota->column_text(1), quota->column_int64(0),
                               quota->column_int64(2), today)) {
    return not_due(connection, NoCardReason::kCapExhausted);
  }

  Result<std::int64_t> due_new = count(connection, kCountDueNewCards, now_text);
  if (!due_new) return std::move(due_new).error();
  if (*due_new > 0) return card_waiting();

  Result<std::int64_t> enrolled = count(connection, kCountEnrolled);
  if (!enrolled) return std::move(enrolled).error();
  // Must come before the unmastered count, which is also 0 when no card is enrolled and would then
  // report kAllMastered.
  if (*enrolled == 0) return nothing_waiting(NoCardReason::kEmptyVocab);

  Result<std::int64_t> unmastered = count(connection, kCountUnmastered);
  if (!unmastered) return std::move(unmastered).error();
  if (*unmastered == 0) return nothing_waiting(NoCardReason::kAllMastered);

  return not_due(connection, NoCardReason::kScheduled);
}

}  // namespace talmo::pet
