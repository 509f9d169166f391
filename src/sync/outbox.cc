/*
 * Keeps the queue of local events that wait for upload. An event is inserted with needs_push set
 * to 1, read in batches from the oldest on, and set to 0 once the caller reports it as pushed.
 * Reading changes nothing, so events whose upload failed come back in the next read.
 */
#include "sync/outbox.h"

#include "db/card_uid.h"
#include "db/query.h"
#include "time/format.h"

namespace talmo::sync {
namespace {

constexpr std::string_view kInsertEvent =
    "INSERT INTO sync_outbox (event_id, event_type, card_uid, rating, reward_xp, occurred_at, "
    "needs_push, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 1, ?7)";

constexpr std::string_view kSelectCardUid = "SELECT uid FROM vocab_cards WHERE id = ?1";

// The event id breaks ties between equal times, so the same batch comes back until its events are
// marked or older ones are added.
constexpr std::string_view kSelectPending =
    "SELECT event_id, event_type, card_uid, achievement_key, rating, reward_xp, occurred_at "
    "FROM sync_outbox WHERE needs_push = 1 ORDER BY occurred_at ASC, event_id ASC LIMIT ?1";

constexpr std::string_view kMarkPushed =
    "UPDATE sync_outbox SET needs_push = 0 WHERE event_id = ?1";

}  // namespace

// These words are stored in event_type and read back as plain text, so changing one would leave
// queued rows with the old word.
std::string_view to_string(OutboxEventKind kind) {
  switch (kind) {
    case OutboxEventKind::kReview:
      return "review";
    case OutboxEventKind::kMaster:
      return "master";
    case OutboxEventKind::kUnmaster:
      return "unmaster";
  }
  return {};  // unreachable: every kind is handled above
}

// Opens no transaction of its own, so a caller can join the insert with other writes, as the
// history backfill does with its link to the review. The time of the event arrives as finished
// text, while now becomes created_at.
Status enqueue_card_event(db::Connection& connection, const CardEvent& event, TimePoint now) {
  Result<db::Statement> insert = connection.prepare(kInsertEvent);
  if (!insert) return std::move(insert).error();
  if (Status bound =
          insert->bind_all(event.event_id, to_string(event.kind), event.card_uid, event.rating,
                           event.reward_xp, event.occurred_at, format_timestamp(now));
      !bound) {
    return bound;
  }
  return insert->run();
}

// An unknown card and a card with a null uid both give an empty optional; only a database failure
// gives an error.
Result<std::optional<std::string>> lookup_card_uid(db::Connection& connection,
                                                   std::int64_t card_id) {
  Result<db::Statement> query = connection.prepare(kSelectCardUid);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind_all(card_id); !bound) return std::move(bound).error();
  Result<bool> found = query->step();
  if (!found) return std::move(found).error();
  if (!*found) return std::optional<std::string>();
  return query->column_optional_text(0);
}

Result<std::optional<std::string>> enqueue_event_for_card(db::Connection& connection,
                                                          const Clock& clock, std::int64_t card_id,
                                                          const CardEventDetails& details) {
  Result<std::optional<std::string>> uid = lookup_card_uid(connection, card_id);
  // Passes on either an error or an empty result. Empty tells the caller that no event was queued,
  // which is how a review comes to wait for the backfill.
  if (!uid || !*uid) return uid;
  // Read once, so the time of the event and the time of its row describe the same moment.
  const TimePoint now = clock.now();
  CardEvent event{.event_id = db::random_uuid(),
                  .kind = details.kind,
                  .card_uid = **uid,
                  .rating = details.rating,
                  .reward_xp = details.reward_xp,
                  .occurred_at = format_timestamp_millis(now)};
  if (Status queued = enqueue_card_event(connection, event, now); !queued) {
    return std::move(queued).error();
  }
  // The caller gets the new id and can store it beside the record that caused the event.
  return std::optional<std::string>(std::move(event.event_id));
}

// SQLite treats a negative limit as no limit, and a limit of 0 gives an empty list.
Result<std::vector<SyncEvent>> read_pending_events(db::Connection& connection, std::int64_t limit) {
  Result<db::Statement> query = connection.prepare(kSelectPending);
  if (!query) return std::move(query).error();
  if (Status bound = query->bind_all(limit); !bound) return std::move(bound).error();
  return db::collect_rows<SyncEvent>(*query, [](db::Statement& row) {
    return SyncEvent{.event_id = row.column_text(0),
                     .event_type = row.column_text(1),
                     .card_uid = row.column_optional_text(2),
                     .achievement_key = row.column_optional_text(3),
                     .rating = row.column_optional_int64(4),
                     .reward_xp = row.column_optional_int64(5),
                     .occurred_at = row.column_text(6)};
  });
}

// Marks the whole list or none of it, since a failure returns before the commit. An id that is
// unknown or already marked is not an error, and an empty list commits without a change.
Status mark_events_pushed(db::Connection& connection, const std::vector<std::string>& event_ids) {
  Result<db::Transaction> transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  for (const std::string& event_id : event_ids) {
    if (Status marked = db::run_statement(connection, kMarkPushed, event_id); !marked) {
      return marked;
    }
  }
  return transaction->commit();
}

std::string now_iso_millis(const Clock& clock) { return format_timestamp_millis(clock.now()); }

}  // namespace talmo::sync
