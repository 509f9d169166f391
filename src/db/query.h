// One-call forms of the statements that store code runs most: a statement run with its
// parameters, the one row or value a query returns, and every row of a query. Same thread rules
// as the connection.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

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

// run_statement, returning the number of rows it changed. Gives Database.
template <typename... Args>
Result<std::int64_t> run_counting_changes(Connection& connection, std::string_view sql,
                                          const Args&... args) {
  if (Status ran = run_statement(connection, sql, args...); !ran) return ran.error();
  return connection.changes();
}

// Returns the first column of the first row of `sql` (bound to `args` as ?1, ?2 ...) as an
// integer, or nothing when no row comes back (a NULL reads as 0). Gives Database.
template <typename... Args>
Result<std::optional<std::int64_t>> query_optional_integer(Connection& connection,
                                                           std::string_view sql,
                                                           const Args&... args) {
  Result<Statement> statement = connection.prepare(sql);
  if (!statement) return std::move(statement).error();
  if (Status bound = statement->bind_all(args...); !bound) return std::move(bound).error();
  Result<bool> row = statement->step();
  if (!row) return std::move(row).error();
  if (!*row) return std::optional<std::int64_t>();
  return std::optional<std::int64_t>(statement->column_int64(0));
}

// As above, with 0 when no row comes back (for COUNT and EXISTS).
template <typename... Args>
Result<std::int64_t> query_integer(Connection& connection, std::string_view sql,
                                   const Args&... args) {
  auto value = query_optional_integer(connection, sql, args...);
  if (!value) return std::move(value).error();
  return value->value_or(0);
}

// Steps `query` to its end and returns `from_row(query)` for each row in order. `from_row` returns
// either a T or a Result<T>; its first error ends the collection. Gives Database.
template <typename T, typename FromRow>
Result<std::vector<T>> collect_rows(Statement& query, FromRow from_row) {
  std::vector<T> items;
  while (true) {
    Result<bool> row = query.step();
    if (!row) return std::move(row).error();
    if (!*row) return items;
    Result<T> item = from_row(query);
    if (!item) return std::move(item).error();
    items.push_back(std::move(item).value());
  }
}

}  // namespace talmo::db
