/*
 * Checks statement reuse at two levels: the cache alone, with statements compiled directly through
 * SQLite, and then through Connection, where destroying a Statement is what gives it back. The
 * second group prepares the same text again and looks for anything left over from the first use.
 */
#include "db/statement_cache.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>

#include "db/sqlite.h"
#include "testing/temp_dir.h"

namespace talmo::db {
namespace {

struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

TEST(StatementCacheTest, KeepsAtMostItsCapacityAndFindsByText) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
  // Declared before the cache so that it is destroyed after it: the cache finalises its remaining
  // statement while the handle is still open.
  const std::unique_ptr<sqlite3, Closer> db(raw);
  StatementCache cache(2);
  for (const char* sql : {"SELECT 1", "SELECT 2", "SELECT 3"}) {
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.get(), sql, -1, &stmt, nullptr), SQLITE_OK);
    cache.give_back(stmt);
  }
  EXPECT_EQ(cache.size(), 2u);
  // With room for 2, the third give_back makes the list 3, 2, 1 and finalises the tail, "SELECT
  // 1".
  EXPECT_EQ(cache.take("SELECT 1"), nullptr);  // the least recently used went first
  sqlite3_stmt* const taken = cache.take("SELECT 3");
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.take("SELECT 3"), nullptr);  // handed out once, not twice
  // take passed ownership to the test, so the cache will not finalise this one.
  sqlite3_finalize(taken);
}

class PreparedReuseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Result<Connection> opened = Connection::open(dir_.path() / "test.db");
    ASSERT_TRUE(opened);
    connection_.emplace(std::move(opened).value());
  }

  testing::TempDir dir_;
  std::optional<Connection> connection_;
};

TEST_F(PreparedReuseTest, ReusedStatementStartsWithNoRowAndNoParameters) {
  {
    Result<Statement> first = connection_->prepare("SELECT ?1 UNION ALL SELECT 2");
    ASSERT_TRUE(first && first->bind(1, 5));
    ASSERT_TRUE(*first->step());  // given back in the middle of its rows
  }
  Result<Statement> again = connection_->prepare("SELECT ?1 UNION ALL SELECT 2");
  ASSERT_TRUE(again && *again->step());
  // Had the reset been skipped, this step would give the second row, 2; had the binding stayed, it
  // would give 5.
  EXPECT_TRUE(again->is_null(0));
}

TEST_F(PreparedReuseTest, SameTextTwiceAtOnceGivesTwoStatements) {
  Result<Statement> a = connection_->prepare("SELECT ?1");
  // The first statement is still in use and so not in the cache, which forces a second
  // compilation.
  Result<Statement> b = connection_->prepare("SELECT ?1");
  ASSERT_TRUE(a && b && a->bind(1, 1) && b->bind(1, 2));
  ASSERT_TRUE(*a->step() && *b->step());
  EXPECT_EQ(a->column_int64(0), 1);
  EXPECT_EQ(b->column_int64(0), 2);
}

TEST_F(PreparedReuseTest, ReusedStatementSeesSchemaChanges) {
  ASSERT_TRUE(connection_->execute("CREATE TABLE t (a); INSERT INTO t VALUES (1);"));
  { ASSERT_TRUE(connection_->prepare("SELECT * FROM t")); }
  ASSERT_TRUE(connection_->execute("ALTER TABLE t ADD COLUMN b DEFAULT 'new'"));
  // This text was first compiled when * meant one column. SQLite has to compile it again for
  // column 1 to exist, and the old row then shows the default.
  Result<Statement> again = connection_->prepare("SELECT * FROM t");
  ASSERT_TRUE(again && *again->step());
  EXPECT_EQ(again->column_text(1), "new");
}

// A Statement holds only a weak pointer to the cache, so it cannot keep the cache alive. Nothing
// is asserted after the connection goes: the test passes by destroying the statement without a
// crash.
TEST_F(PreparedReuseTest, StatementMayOutliveItsConnection) {
  Result<Statement> orphan = connection_->prepare("SELECT 1");
  ASSERT_TRUE(orphan);
  connection_.reset();  // the statement is finalised on its own when it goes
}

}  // namespace
}  // namespace talmo::db
