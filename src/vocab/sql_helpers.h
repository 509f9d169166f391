// Small helpers for running the store's SQL constants on a borrowed connection. Thread rules:
// those of the connection or statement used.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "db/query.h"
#include "db/sqlite.h"
#include "error/result.h"

namespace talmo::vocab {

// db::run_statement, returning the number of rows it changed. Gives Database.
template <typename... Args>
Result<std::int64_t> run_counting_changes(db::Connection& connection, std::string_view sql,
                                          const Args&... args) {
  if (Status ran = db::run_statement(connection, sql, args...); !ran) return ran.error();
  return connection.changes();
}

// Steps `query` to its end and returns `from_row(query)` for each row in order. `from_row` returns
// either a T or a Result<T>; its first error ends the collection. Gives Database.
template <typename T, typename FromRow>
Result<std::vector<T>> collect_rows(db::Statement& query, FromRow from_row) {
  std::vector<T> items;
  while (true) {
    auto row = query.step();
    if (!row) return std::move(row).error();
    if (!*row) return items;
    Result<T> item = from_row(query);
    if (!item) return std::move(item).error();
    items.push_back(std::move(item).value());
  }
}

}  // namespace talmo::vocab
