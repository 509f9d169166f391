#include "review/review_log.h"

#include "db/query.h"
#include "time/format.h"

namespace talmo::review {
namespace {

constexpr std::string_view kInsertEntry =
    "INSERT INTO review_log (card_id, rating, reviewed_at, source, reward_hunger, reward_xp, "
    "sync_event_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";

}  // namespace

Status append_review_log(db::Connection& connection, const ReviewLogEntry& entry) {
  return db::run_statement(connection, kInsertEntry, entry.card_id,
                           static_cast<std::int64_t>(entry.rating),
                           format_timestamp(entry.reviewed_at), entry.source, entry.reward_hunger,
                           entry.reward_xp, entry.sync_event_id);
}

}  // namespace talmo::review
