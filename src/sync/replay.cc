/*
 * Rebuilds one card's scheduling row and mastered mark from its stored events. replay_card
 * resolves the uid, loads the events in the order fixed by the query, folds them in memory and
 * writes the outcome, all inside one transaction. The fold starts from a fresh row, so nothing in
 * the stored srs_state row influences the result. Every error return comes before the commit.
 */
#include "sync/replay.h"

#include "db/query.h"
#include "logging/logging.h"
#include "srs/state_store.h"
#include "sync/cards.h"
#include "time/format.h"

namespace talmo::sync {
namespace {

constexpr std::string_view kLogTarget = "talmo_lib::sync::replay";

// NULL sorts first in SQLite, so at equal times an event without a device hash folds before those
// with one; event_id settles the remaining ties.
constexpr std::string_view kSelectEvents =
    "SELECT event_id, event_type, rating, occurred_at FROM sync_outbox WHERE card_uid = ?1 "
    "ORDER BY occurred_at ASC, device_id_hash ASC, event_id ASC";
// Leaves an existing row alone. A missing one must be inserted first, because an UPDATE that
// matches no row succeeds without writing.
constexpr std::string_view kEnsureRow = "INSERT OR IGNORE INTO srs_state (card_id) VALUES (?1)";
constexpr std::string_view kSetMastered =
    "UPDATE srs_state SET mastered_at = ?1 WHERE card_id = ?2";

srs::SrsStateRow start_value(TimePoint start) {
  srs::SrsStateRow row;
  row.due = start;
  row.last_review = start;
  return row;
}

Result<std::vector<ReplayEvent>> load_events(db::Connection& connection,
                                             std::string_view card_uid) {
  Result<db::Statement> query = connection.prepare(kSelectEvents);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind_all(card_uid); !bound) return std::move(bound).error();
  return db::collect_rows<ReplayEvent>(*query, [](db::Statement& row) {
    return ReplayEvent{.event_id = row.column_text(0),
                       .event_type = row.column_text(1),
                       .rating = row.column_optional_int64(2),
                       .occurred_at = row.column_text(3)};
  });
}

}  // namespace

std::optional<std::uint8_t> valid_rating(std::optional<std::int64_t> rating) {
  // The range is checked before narrowing: 259 cast to eight bits would be 3 and pass as a valid
  // rating.
  if (!rating || *rating < 1 || *rating > 4) return std::nullopt;
  return static_cast<std::uint8_t>(*rating);
}

FoldedCard fold_card_history(std::string_view card_uid, const std::vector<ReplayEvent>& events,
                             TimePoint now) {
  // Times are parsed in a first pass because the starting row needs the first usable one, whatever
  // that event's type. The pointers refer into `events`, which outlives them.
  std::vector<std::pair<const ReplayEvent*, TimePoint>> kept;
  for (const ReplayEvent& event : events) {
    if (const auto at = parse_stored_time(event.occurred_at)) kept.emplace_back(&event, *at);
  }
  FoldedCard card{.row = start_value(kept.empty() ? now : kept.front().second),
                  .mastered_at = std::nullopt};
  for (const auto& [event, at] : kept) {
    if (event->event_type == "review") {
      const std::optional<std::uint8_t> rating = valid_rating(event->rating);
      // A missing or invalid rating becomes an error here, so it shares the set-aside path with a
      // failed step. The 0 is not logged; the warning prints the stored rating.
      Result<srs::SrsStepResult> step =
          rating ? srs::compute_srs_step(card.row, *rating, at)
                 : Result<srs::SrsStepResult>(AppError::invalid_rating(0));
      if (!step) {
        logging::logger(kLogTarget)
            ->warn("sync: review event {} of card {} set aside \u2014 rating {}", event->event_id,
                   card_uid, event->rating ? std::to_string(*event->rating) : "missing");
        continue;
      }
      // Each step builds on the row left by the one before, so changing the event order can change
      // the result.
      card.row = step->row;
    } else if (event->event_type == "master") {
      card.mastered_at = at;
    } else if (event->event_type == "unmaster") {
      card.mastered_at.reset();
    }
  }
  return card;
}

CycleStatus replay_card(db::DbPool& pool, const Clock& clock, std::string_view card_uid) {
  Result<db::PooledConnection> lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  db::Connection& connection = **lease;
  Result<db::Transaction> transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();

  Result<std::optional<std::int64_t>> card_id = live_card_id(connection, card_uid);
  if (!card_id) return std::move(card_id).error();
  // No live card has this uid: success, with nothing written.
  if (!*card_id) return {};
  Result<std::vector<ReplayEvent>> events = load_events(connection, card_uid);
  if (!events) return std::move(events).error();
  if (events->empty()) return {};

  const FoldedCard folded = fold_card_history(card_uid, *events, clock.now());
  const std::optional<std::string> mastered_at =
      folded.mastered_at ? std::optional(format_timestamp(*folded.mastered_at)) : std::nullopt;
  if (Status ensured = db::run_statement(connection, kEnsureRow, **card_id); !ensured) {
    return std::move(ensured).error();
  }
  if (Status applied = srs::apply_review(connection, **card_id, {.row = folded.row}); !applied) {
    return std::move(applied).error();
  }
  // An empty mastered_at is bound as NULL, so a mark left from earlier is cleared when the events
  // no longer support it.
  if (Status marked = db::run_statement(connection, kSetMastered, mastered_at, **card_id);
      !marked) {
    return std::move(marked).error();
  }
  if (Status committed = transaction->commit(); !committed) return std::move(committed).error();
  return {};
}

}  // namespace talmo::sync
