// One-call forms of the statements that store code runs most: a statement run with its
// parameters, and the one row that a query must return. Same thread rules as the connection.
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

// Compiles `sql`, binds `args` to ?1, ?2 ... and runs it to the end. Gives Database.
template <typename... Args>
Status run_statement(Connection& connection, std::string_view sql, const Args&... args) {
  Result<Statement> statement = connection.prepare(sql);
  if (!statement) return std::move(statement).error();
  if (Status bound = statement->bind_all(args...); !bound) return bound;
  return statement->run();
}

// Compiles `sql`, binds `args` and returns the statement positioned on its first row. Gives
// Database, with kNoRowsText when there is no row.
template <typename... Args>
Result<Statement> query_required_row(Connection& connection, std::string_view sql,
                                     const Args&... args) {
  Result<Statement> query = connection.prepare(sql);
  if (!query) return query;
  if (Status bound = query->bind_all(args...); !bound) return std::move(bound).error();
  if (Status found = step_required_row(*query); !found) return std::move(found).error();
  return query;
}

}  // namespace talmo::db
