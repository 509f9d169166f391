/*
 * Passes statements between their users and a list kept newest first: whoever holds a statement
 * owns it, and the list finalises what it still holds when it is destroyed.
 */
#include "db/statement_cache.h"

#include <sqlite3.h>

#include <algorithm>

namespace talmo::db {

StatementCache::~StatementCache() {
  for (const Idle& idle : idle_) sqlite3_finalize(idle.stmt);
}

sqlite3_stmt* StatementCache::take(std::string_view sql) {
  const auto found =
      std::find_if(idle_.begin(), idle_.end(), [sql](const Idle& idle) { return idle.sql == sql; });
  if (found == idle_.end()) return nullptr;
  sqlite3_stmt* const stmt = found->stmt;
  // Removed before it is handed out, so two users can never share one statement's rows and
  // bindings.
  idle_.erase(found);
  return stmt;
}

void StatementCache::give_back(sqlite3_stmt* stmt) {
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  idle_.push_front({sqlite3_sql(stmt), stmt});
  // Each call adds one entry, so dropping one is enough to restore the limit.
  if (idle_.size() > capacity_) {
    sqlite3_finalize(idle_.back().stmt);
    idle_.pop_back();
  }
}

}  // namespace talmo::db
