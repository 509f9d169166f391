/*
 * Unlocks one achievement by key and queues the event that announces it. The key is checked
 * against the table before the transaction starts; inside, the unlock row goes first because its
 * result decides whether an event is due.
 */
#include "achievements/unlock_achievement.h"

#include <string>

#include "achievements/achievement_table.h"
#include "achievements/unlock_row.h"
#include "db/card_uid.h"
#include "db/in_transaction.h"
#include "db/query.h"
#include "sync/outbox.h"

namespace talmo::achievements {
namespace {

constexpr std::string_view kInsertAchievementEvent =
    "INSERT INTO sync_outbox (event_id, event_type, achievement_key, occurred_at, needs_push) "
    "VALUES (?1, 'achievement', ?2, ?3, 1)";

}  // namespace

Result<bool> unlock_achievement(db::DbPool& pool, const Clock& clock, std::string_view key) {
  if (find_achievement(key) == nullptr) {
    return AppError::invalid_input("unknown achievement key: " + std::string(key));
  }
  return db::in_transaction(pool, [&](db::Connection& connection) -> Result<bool> {
    Result<bool> inserted = insert_unlock_row(connection, key);
    // Leaves on an error and also on false, so a repeated request queues no second event.
    if (!inserted || !*inserted) return inserted;
    if (Status queued = db::run_statement(connection, kInsertAchievementEvent, db::random_uuid(),
                                          key, sync::now_iso_millis(clock));
        !queued) {
      // Returning the error makes the transaction drop the unlock row too, so no unlock is kept
      // without its event.
      return std::move(queued).error();
    }
    return true;
  });
}

}  // namespace talmo::achievements
