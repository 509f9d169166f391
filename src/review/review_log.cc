/*
 * Inserts one graded review into the log table through a single statement, leaving range and
 * reference checks to the table's constraints.
 */
#include "review/review_log.h"

#include "db/query.h"
#include "time/format.h"

namespace talmo::review {
namespace {

constexpr std::string_view kInsertEntry =
    "INSERT INTO review_log (card_id, rating, reviewed_at, elapsed_ms, source, session_id, "
    "reward_hunger, reward_xp, sync_event_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";

}  // namespace

Result<std::int64_t> append_review_log(db::Connection& connection, const ReviewLogEntry& entry) {
  // The values must stay in the order of the column list, as they are bound by position.
  if (Status inserted = db::run_statement(
          connection, kInsertEntry, entry.card_id, static_cast<std::int64_t>(entry.rating),
          format_timestamp(entry.reviewed_at), entry.elapsed_ms, entry.source, entry.session_id,
          entry.reward_hunger, entry.reward_xp, entry.sync_event_id);
      !inserted) {
    return std::move(inserted).error();
  }
  // Must be read before another insert on this connection replaces it.
  return connection.last_insert_rowid();
}

}  // namespace talmo::review
