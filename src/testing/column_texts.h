// column_texts: the first column of every row of a query, read as text, for assertions in tests of
// database code. A query that does not compile fails the current test and reads as no rows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "db/sqlite.h"

namespace talmo::testing {

inline std::vector<std::string> column_texts(db::Connection& connection, std::string_view sql) {
  Result<db::Statement> query = connection.prepare(sql);
  EXPECT_TRUE(query) << sql << ": " << (query ? "" : query.error().message());
  std::vector<std::string> values;
  while (query) {
    Result<bool> row = query->step();
    EXPECT_TRUE(row) << sql;
    if (!row || !*row) break;
    values.push_back(query->column_text(0));
  }
  return values;
}

}  // namespace talmo::testing
