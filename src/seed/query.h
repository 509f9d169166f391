// Small helpers for the start-up steps' one-value queries. Run on the caller's connection; the
// connection's thread rules apply.
#pragma once

#include <cstdint>
#include <string_view>

#include "db/sqlite.h"
#include "error/result.h"

namespace talmo::seed {

// Returns the first column of the first row of `sql` (bound to `args` as ?1, ?2 ...) as an
// integer, 0 when it is NULL or no row comes back. Gives Database. Writes nothing by itself.
template <typename... Args>
Result<std::int64_t> query_integer(db::Connection& connection, std::string_view sql,
                                   const Args&... args) {
  auto statement = connection.prepare(sql);
  if (!statement) return std::move(statement).error();
  if (Status bound = statement->bind_all(args...); !bound) return std::move(bound).error();
  auto row = statement->step();
  if (!row) return std::move(row).error();
  return *row ? statement->column_int64(0) : 0;
}

// Runs one statement without rows, bound to `args`. Gives Database.
template <typename... Args>
Status execute_bound(db::Connection& connection, std::string_view sql, const Args&... args) {
  auto statement = connection.prepare(sql);
  if (!statement) return std::move(statement).error();
  if (Status bound = statement->bind_all(args...); !bound) return bound;
  return statement->run();
}

}  // namespace talmo::seed
