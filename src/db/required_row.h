// Reading the one row that a query must return. Same thread rules as the statement it steps.
#pragma once

#include <string_view>

#include "db/sqlite.h"
#include "error/result.h"

namespace talmo::db {

// The database layer's text for a query that must return a row and returned none.
inline constexpr std::string_view kNoRowsText =
    "no rows returned by a query that expected to return at least one row";

// Steps `statement` to its first row. Gives Database with kNoRowsText when there is none, or
// Database when stepping fails.
Status step_required_row(Statement& statement);

}  // namespace talmo::db
