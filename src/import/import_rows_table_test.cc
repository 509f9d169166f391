#include "import/import_rows_table.h"

#include <gtest/gtest.h>

#include "testing/migrated_db.h"

namespace talmo::import {
namespace {

// The table reads only rows bound by the program: SQL text alone gets an error, never an empty
// table that would make a failed import look like one with nothing to add.
TEST(ImportRowsTable, RefusesArgumentsThatAreNotBoundRows) {
  testing::MigratedDb db;
  auto connection = db.connection();
  ASSERT_TRUE(register_import_rows(*connection));
  ASSERT_TRUE(register_import_rows(*connection));  // a second call changes nothing
  for (const char* sql : {"SELECT count(*) FROM import_rows('forged')",
                          "SELECT count(*) FROM import_rows(NULL)", "SELECT * FROM import_rows"}) {
    SCOPED_TRACE(sql);
    auto query = connection->prepare(sql);
    EXPECT_FALSE(query.ok() && query->step().ok());
  }
}

}  // namespace
}  // namespace talmo::import
