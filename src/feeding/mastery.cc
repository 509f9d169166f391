/*
 * Marks a card as mastered or takes the mark away, and queues the matching sync event in the same
 * transaction. Both entry points hand their table write to one helper, which runs it first and
 * queues the event when it succeeds, so a failed write leaves no event.
 */
#include "feeding/mastery.h"

#include "db/in_transaction.h"
#include "db/query.h"
#include "logging/logging.h"
#include "time/format.h"

namespace talmo::feeding {
namespace {

constexpr std::string_view kLogTarget = "talmo_lib::commands::feeding";

constexpr std::string_view kSelectLiveCard =
    "SELECT id FROM vocab_cards WHERE id = ?1 AND deleted_at IS NULL";

// Parameter 2 is the current time and fills both due_date and mastered_at. A card without a
// schedule row gets one in state 0 at step 0; for an existing row the conflict branch changes
// mastered_at alone, so its schedule survives the mark.
constexpr std::string_view kMarkMastered =
    "INSERT INTO srs_state (card_id, due_date, state, learning_step, mastered_at)\n"
    "VALUES (?1, ?2, 0, 0, ?2)\n"
    "ON CONFLICT(card_id) DO UPDATE SET mastered_at = excluded.mastered_at";

constexpr std::string_view kUnmarkMastered =
    "UPDATE srs_state SET mastered_at = NULL WHERE card_id = ?1";

// Runs `change` and the card's mastery event of `kind` in one transaction.
template <typename Change>
Status change_mastery(db::DbPool& pool, const Clock& clock, std::int64_t card_id,
                      sync::OutboxEventKind kind, Change change) {
  return db::in_transaction(pool, [&](db::Connection& connection) -> Status {
    if (Status changed = change(connection); !changed) return changed;
    return set_card_mastered(connection, clock, card_id, kind);
  });
}

}  // namespace

Status mark_card_mastered(db::DbPool& pool, const Clock& clock, std::int64_t card_id) {
  return change_mastery(pool, clock, card_id, sync::OutboxEventKind::kMaster,
                        [&](db::Connection& connection) -> Status {
                          // Checked inside the transaction and before the upsert, which could
                          // otherwise create a schedule row for a deleted card.
                          if (Status live = require_live_card(connection, card_id); !live) {
                            return live;
                          }
                          return db::run_statement(connection, kMarkMastered, card_id,
                                                   format_timestamp(clock.now()));
                        });
}

Status unmark_card_mastered(db::DbPool& pool, const Clock& clock, std::int64_t card_id) {
  return change_mastery(pool, clock, card_id, sync::OutboxEventKind::kUnmaster,
                        [&](db::Connection& connection) {
                          return db::run_statement(connection, kUnmarkMastered, card_id);
                        });
}

// Writes no mastered_at itself: it queues the event of the given kind for a change the caller
// makes on the same connection.
Status set_card_mastered(db::Connection& connection, const Clock& clock, std::int64_t card_id,
                         sync::OutboxEventKind kind) {
  Result<std::optional<std::string>> event_id = sync::enqueue_event_for_card(
      connection, clock, card_id,
      {.kind = kind, .rating = std::nullopt, .reward_xp = std::nullopt});
  if (!event_id) return std::move(event_id).error();
  // An empty id means the card has no uid; this is logged and still counts as success, so the
  // mastery change is kept.
  if (!*event_id) {
    logging::logger(kLogTarget)
        ->warn("sync: mastery change of card {} skipped \u2014 no uid", card_id);
  }
  return {};
}

// A missing row and one marked deleted give the same error.
Status require_live_card(db::Connection& connection, std::int64_t card_id) {
  Result<std::optional<std::int64_t>> found =
      db::query_optional_integer(connection, kSelectLiveCard, card_id);
  if (!found) return std::move(found).error();
  if (!*found) return AppError::card_not_found(card_id);
  return {};
}

}  // namespace talmo::feeding
