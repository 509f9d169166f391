#include "achievements/unlock_achievement.h"

#include <string>

#include "achievements/achievement_table.h"
#include "achievements/unlock_row.h"
#include "db/card_uid.h"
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
  Result<db::PooledConnection> lease = pool.acquire();
  if (!lease) return std::move(lease).error();
  db::Connection& connection = **lease;
  Result<db::Transaction> transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  Result<bool> inserted = insert_unlock_row(connection, key);
  if (!inserted) return std::move(inserted).error();
  if (*inserted) {
    if (Status queued = db::run_statement(connection, kInsertAchievementEvent, db::random_uuid(),
                                          key, sync::now_iso_millis(clock));
        !queued) {
      return std::move(queued).error();
    }
  }
  if (Status committed = transaction->commit(); !committed) return std::move(committed).error();
  return *inserted;
}

}  // namespace talmo::achievements
