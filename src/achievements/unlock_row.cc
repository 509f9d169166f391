/*
 * Records an unlock and tells from the changed-row count whether it was new: 1 for a fresh key, 0
 * when the key was already there and the insert was ignored.
 */
#include "achievements/unlock_row.h"

#include "db/query.h"

namespace talmo::achievements {
namespace {

constexpr std::string_view kInsertUnlock =
    "INSERT OR IGNORE INTO achievement_unlocks (key) VALUES (?1)";

}  // namespace

Result<bool> insert_unlock_row(db::Connection& connection, std::string_view key) {
  Result<std::int64_t> changed = db::run_counting_changes(connection, kInsertUnlock, key);
  if (!changed) return std::move(changed).error();
  return *changed > 0;
}

}  // namespace talmo::achievements
