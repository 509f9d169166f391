// The one statement that records an unlock, shared by every writer of unlocks. Same thread rules
// as the connection.
#pragma once

#include <string_view>

#include "db/sqlite.h"
#include "error/result.h"

namespace talmo::achievements {

// Records `key` as unlocked now (the database's UTC time) unless it already is; true when this
// call inserted the row. Gives Database.
Result<bool> insert_unlock_row(db::Connection& connection, std::string_view key);

}  // namespace talmo::achievements
