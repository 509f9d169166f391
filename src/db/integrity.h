// The database's check of its own file after start: a damaged file is noticed before more is
// written into it, and left as it is for recovery.
#pragma once

#include <optional>
#include <string>

#include "db/pool.h"
#include "error/result.h"

namespace talmo::db {

// SQLite's quick check of every page of the file: nothing when the file is sound, or what the
// check found (its first findings, or the error of a page it could not read) when it is damaged.
// Gives Database only when no connection can be had.
Result<std::optional<std::string>> find_damage(DbPool& pool);

// find_damage on a connection the caller holds; gives no error of its own.
Result<std::optional<std::string>> find_damage(Connection& connection);

// Runs find_damage; when the file is damaged, stops every write through `pool` (see
// DbPool::stop_writing), logs the findings and returns them. Nothing when the file is sound or
// could not be checked (which is logged).
std::optional<std::string> stop_writing_if_damaged(DbPool& pool);

}  // namespace talmo::db
