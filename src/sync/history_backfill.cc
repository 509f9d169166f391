/*
 * Turns old reviews and mastered cards into outbox events inside one transaction. Each review row
 * records the id of its event, which is what keeps later runs from queuing it twice. Mastered
 * cards carry no such link, so a flag in sync_state guards them instead.
 */
#include "sync/history_backfill.h"

#include <string>
#include <vector>

#include "db/card_uid.h"
#include "db/query.h"
#include "sync/outbox.h"
#include "sync/state.h"

namespace talmo::sync {
namespace {

// A null sync_event_id marks a review as not yet queued. The join leaves out cards without a uid,
// and their reviews keep the null, so they match once the uid arrives.
constexpr std::string_view kUnsyncedReviews =
    "SELECT r.id, r.rating, r.reviewed_at, r.reward_xp, v.uid FROM review_log r "
    "JOIN vocab_cards v ON v.id = r.card_id "
    "WHERE v.uid IS NOT NULL AND r.sync_event_id IS NULL "
    "AND r.source NOT IN ('early_practice', 'manual_practice') "
    "ORDER BY r.reviewed_at ASC, r.id ASC";
constexpr std::string_view kLinkReview = "UPDATE review_log SET sync_event_id = ?1 WHERE id = ?2";
// Nothing in these rows tells whether an event was already made, so running this twice would queue
// each card twice.
constexpr std::string_view kMasteredCards =
    "SELECT s.mastered_at, v.uid FROM srs_state s JOIN vocab_cards v ON v.id = s.card_id "
    "WHERE s.mastered_at IS NOT NULL AND v.uid IS NOT NULL";
constexpr std::string_view kMarkDone = "UPDATE sync_state SET history_backfilled = 1 WHERE id = 1";

struct LoggedReview {
  std::int64_t id = 0;
  std::int64_t rating = 0;
  std::string reviewed_at;
  std::int64_t reward_xp = 0;
  std::string uid;
};

Status backfill_reviews(db::Connection& connection, TimePoint now) {
  Result<db::Statement> query = connection.prepare(kUnsyncedReviews);
  if (!query) return std::move(query).error();
  // All rows are read before the loop starts, because the loop updates review_log, the table this
  // query walks.
  Result<std::vector<LoggedReview>> reviews =
      db::collect_rows<LoggedReview>(*query, [](db::Statement& row) {
        return LoggedReview{.id = row.column_int64(0),
                            .rating = row.column_int64(1),
                            .reviewed_at = row.column_text(2),
                            .reward_xp = row.column_int64(3),
                            .uid = row.column_text(4)};
      });
  if (!reviews) return std::move(reviews).error();
  for (const LoggedReview& review : *reviews) {
    const CardEvent event{.event_id = db::random_uuid(),
                          .kind = OutboxEventKind::kReview,
                          .card_uid = review.uid,
                          .rating = review.rating,
                          .reward_xp = review.reward_xp,
                          .occurred_at = review.reviewed_at};
    if (Status queued = enqueue_card_event(connection, event, now); !queued) return queued;
    // Stores the new event's id on the review. The insert above and this link must stay in one
    // transaction: an event without its link would be queued again under a fresh id on the next
    // run.
    if (Status linked = db::run_statement(connection, kLinkReview, event.event_id, review.id);
        !linked) {
      return linked;
    }
  }
  return {};
}

Status backfill_mastery(db::Connection& connection, TimePoint now) {
  Result<db::Statement> query = connection.prepare(kMasteredCards);
  if (!query) return std::move(query).error();
  using Mastered = std::pair<std::string, std::string>;  // mastered_at, uid
  Result<std::vector<Mastered>> cards = db::collect_rows<Mastered>(*query, [](db::Statement& row) {
    return Mastered{row.column_text(0), row.column_text(1)};
  });
  if (!cards) return std::move(cards).error();
  for (const auto& [mastered_at, uid] : *cards) {
    const CardEvent event{.event_id = db::random_uuid(),
                          .kind = OutboxEventKind::kMaster,
                          .card_uid = uid,
                          .rating = std::nullopt,
                          .reward_xp = std::nullopt,
                          .occurred_at = mastered_at};
    if (Status queued = enqueue_card_event(connection, event, now); !queued) return queued;
  }
  return {};
}

}  // namespace

Status backfill_history(db::DbPool& pool, const Clock& clock) {
  Result<db::PooledConnection> lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  db::Connection& connection = **lease;
  // Opened before the state is read, so the flag is tested and set in the same transaction. An
  // early return below leaves without a commit, and nothing queued so far stays.
  Result<db::Transaction> transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  Result<SyncStateRow> state = load_sync_state(connection);
  if (!state) return std::move(state).error();
  // One reading serves the whole batch as its creation time; occurred_at keeps the time of the
  // original review or mastery.
  const TimePoint now = clock.now();
  // A review logged while its card had no uid gets no event then; the card may get one later,
  // after the one-off copy, so such reviews are looked for on every cycle.
  if (Status reviews = backfill_reviews(connection, now); !reviews) return reviews;
  if (state->history_backfilled == 0) {
    if (Status mastery = backfill_mastery(connection, now); !mastery) return mastery;
    // Set even when no card was mastered, so a card mastered later is not picked up by this copy.
    if (Status done = db::run_statement(connection, kMarkDone); !done) return done;
  }
  return transaction->commit();
}

}  // namespace talmo::sync
