#include "db/scoped_pragma.h"

#include <gtest/gtest.h>

#include "db/query.h"
#include "testing/migrated_db.h"

namespace talmo::db {
namespace {

class ScopedPragmaTest : public ::testing::Test {
 protected:
  std::int64_t read(const char* name) {
    return query_integer(*connection_, std::string("PRAGMA ") + name).value();
  }

  testing::MigratedDb db_;
  PooledConnection connection_ = db_.connection();
};

// A pooled connection goes back to the pool with its usual settings, whichever way the job ended.
TEST_F(ScopedPragmaTest, GivesTheConnectionItsValuesBack) {
  struct Case {
    const char* name;
    std::int64_t value;
  };
  for (const Case& c : {Case{"cache_size", -65536}, Case{"foreign_keys", 0}}) {
    SCOPED_TRACE(c.name);
    const std::int64_t usual = read(c.name);
    {
      auto scope = ScopedPragma::set(*connection_, c.name, c.value);
      ASSERT_TRUE(scope) << scope.error().message();
      EXPECT_EQ(read(c.name), c.value);
      const ScopedPragma moved = std::move(scope).value();  // only the last owner restores
      EXPECT_EQ(read(c.name), c.value);
    }
    EXPECT_EQ(read(c.name), usual);
  }
}

// Inside a transaction foreign_keys keeps its value: the scope says so instead of seeming to work.
TEST_F(ScopedPragmaTest, RefusesAValueThePragmaDoesNotTake) {
  auto transaction = Transaction::begin(*connection_);
  ASSERT_TRUE(transaction);
  const auto scope = ScopedPragma::set(*connection_, "foreign_keys", 0);
  ASSERT_FALSE(scope);
  EXPECT_EQ(scope.error().code(), "DatabaseError");
  EXPECT_EQ(read("foreign_keys"), 1);
}

}  // namespace
}  // namespace talmo::db
