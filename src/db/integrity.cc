/*
 * Runs SQLite's own check of the file and turns its rows into either nothing or one line of
 * findings. A failing prepare or step counts as a finding too, since a page that cannot be read is
 * itself a sign of damage. Only a finding makes the pool stop writing.
 */
#include "db/integrity.h"

#include "logging/logging.h"

namespace talmo::db {
namespace {

// Enough findings to tell what is damaged, few enough for one log line.
constexpr const char* kQuickCheck = "PRAGMA quick_check(10)";

}  // namespace

Result<std::optional<std::string>> find_damage(DbPool& pool) {
  Result<PooledConnection> connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  return find_damage(**connection);
}

Result<std::optional<std::string>> find_damage(Connection& connection) {
  Result<Statement> check = connection.prepare(kQuickCheck);
  if (!check) return std::optional<std::string>(check.error().message());
  std::string findings;
  while (true) {
    const Result<bool> row = check->step();
    if (!row) return std::optional<std::string>(row.error().message());
    if (!*row) break;
    if (!findings.empty()) findings += "; ";
    findings += check->column_text(0);
  }
  // A sound file gives the single row "ok". Two findings a and b become "a; b", so they cannot be
  // taken for it.
  if (findings == "ok") return std::optional<std::string>();
  return std::optional<std::string>(findings);
}

std::optional<std::string> stop_writing_if_damaged(DbPool& pool) {
  const auto log = logging::logger("talmo_lib::db");
  const Result<std::optional<std::string>> damage = find_damage(pool);
  if (!damage) {
    // A check that never ran proves nothing about the file, so writing goes on.
    log->warn("database integrity check could not run: {}", damage.error().message());
    return std::nullopt;
  }
  if (!*damage) return std::nullopt;
  pool.stop_writing();
  log->error("database file is damaged; nothing more is written to it: {}", **damage);
  return *damage;
}

}  // namespace talmo::db
