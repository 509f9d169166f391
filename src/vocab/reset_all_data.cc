/*
 * Runs a fixed list of statements in one transaction on a pooled connection, so that they take
 * effect together at the commit.
 */
#include "vocab/reset_all_data.h"

namespace talmo::vocab {
namespace {

// The UPDATE names only the columns to reset; position and new_card_cap keep their values because
// they are absent here.
constexpr std::string_view kResetStatements[] = {
    "DELETE FROM srs_state",
    "DELETE FROM review_log",
    "DELETE FROM feeding_sessions",
    "DELETE FROM feeding_session_items",
    "UPDATE pet_state SET hunger_level = 80.0, exp = 0, level = 1, new_cards_today = 0, "
    "new_cards_date = '1970-01-01', is_paused = 0, paused_at_ms = NULL WHERE id = 1",
};

}  // namespace

Status reset_all_data(db::DbPool& pool) {
  auto connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  auto transaction = db::Transaction::begin(**connection);
  if (!transaction) return std::move(transaction).error();
  for (const std::string_view sql : kResetStatements) {
    // Leaves before the commit, so the statements already run do not take effect.
    if (Status done = (*connection)->execute(sql); !done) return done;
  }
  return transaction->commit();
}

}  // namespace talmo::vocab
