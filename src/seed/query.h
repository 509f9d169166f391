// One-value queries of the start-up steps and the starter decks. Run on the caller's connection;
// the connection's thread rules apply.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "db/sqlite.h"
#include "error/result.h"

namespace talmo::seed {

// Returns the first column of the first row of `sql` (bound to `args` as ?1, ?2 ...) as an
// integer, or nothing when no row comes back (a NULL reads as 0). Gives Database. Writes nothing
// by itself.
template <typename... Args>
Result<std::optional<std::int64_t>> query_optional_integer(db::Connection& connection,
                                                           std::string_view sql,
                                                           const Args&... args) {
  auto statement = connection.prepare(sql);
  if (!statement) return std::move(statement).error();
  if (Status bound = statement->bind_all(args...); !bound) return std::move(bound).error();
  auto row = statement->step();
  if (!row) return std::move(row).error();
  if (!*row) return std::optional<std::int64_t>();
  return std::optional<std::int64_t>(statement->column_int64(0));
}

// As above, with 0 when no row comes back (for COUNT and EXISTS).
template <typename... Args>
Result<std::int64_t> query_integer(db::Connection& connection, std::string_view sql,
                                   const Args&... args) {
  auto value = query_optional_integer(connection, sql, args...);
  if (!value) return std::move(value).error();
  return value->value_or(0);
}

}  // namespace talmo::seed
