/*
 * Runs connections, statements and transactions against a real database file, so what is checked
 * is SQLite's own behaviour seen through the wrapper. The fixture opens a new file in its own
 * directory for each test and creates table t, whose UNIQUE column s gives the tests a constraint
 * to break. Statements are locals of the test bodies, so they go back to the connection's cache
 * before the fixture closes it.
 */
#include "db/sqlite.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace talmo::db {
namespace {

class SqliteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Result<Connection> opened = Connection::open(dir_.path() / "test.db");
    ASSERT_TRUE(opened) << opened.error().message();
    connection_.emplace(std::move(opened).value());
    ASSERT_TRUE(connection_->execute(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER, r REAL, s TEXT UNIQUE, b BLOB)"));
  }

  std::int64_t count() {
    Result<Statement> query = connection_->prepare("SELECT count(*) FROM t");
    EXPECT_TRUE(query && *query->step());
    return query->column_int64(0);
  }

  testing::TempDir dir_;
  // Optional because a Connection can only come from open, which runs in SetUp. Declared after
  // dir_, so it is destroyed first and the file is closed before the directory object goes.
  std::optional<Connection> connection_;
};

TEST_F(SqliteTest, BoundValuesReadBackWithTheirTypes) {
  Result<Statement> insert =
      connection_->prepare("INSERT INTO t (n, r, s, b) VALUES (?1, ?2, ?3, ?4)");
  ASSERT_TRUE(insert);
  const std::vector<std::uint8_t> blob = {0, 1, 255};
  // The explicit length 7 is needed: c, a, f, two bytes for é, a NUL and x. Without it the string
  // would end at the NUL, after 5 bytes.
  ASSERT_TRUE(insert->bind_all(std::int64_t{1} << 40, 2.5, std::string("caf\xc3\xa9\0x", 7),
                               std::span<const std::uint8_t>(blob)));
  ASSERT_TRUE(insert->run());
  EXPECT_EQ(connection_->last_insert_rowid(), 1);
  EXPECT_EQ(connection_->changes(), 1);

  // A reset keeps the bound values, so all four parameters are bound again; the empty optionals
  // reach the NULL bind through the template overload.
  insert->reset();
  ASSERT_TRUE(insert->bind_all(std::optional<std::int64_t>(), std::optional<double>(),
                               std::optional<std::string>(), std::nullopt));
  ASSERT_TRUE(insert->run());

  Result<Statement> query = connection_->prepare("SELECT n, r, s, b FROM t ORDER BY id");
  ASSERT_TRUE(query);
  ASSERT_TRUE(*query->step());
  EXPECT_EQ(query->column_int64(0), std::int64_t{1} << 40);
  EXPECT_EQ(query->column_double(1), 2.5);
  EXPECT_EQ(query->column_text(2), std::string("caf\xc3\xa9\0x", 7));  // embedded NUL kept
  EXPECT_EQ(query->column_blob(3), blob);
  EXPECT_EQ(query->column_optional_int64(0), std::int64_t{1} << 40);

  ASSERT_TRUE(*query->step());
  EXPECT_TRUE(query->is_null(0));
  EXPECT_EQ(query->column_optional_int64(0), std::nullopt);
  EXPECT_EQ(query->column_optional_double(1), std::nullopt);
  EXPECT_EQ(query->column_optional_text(2), std::nullopt);
  EXPECT_EQ(query->column_text(2), "");
  EXPECT_FALSE(*query->step());
}

TEST_F(SqliteTest, FailuresAreDatabaseErrorsWithSqliteText) {
  Result<Statement> bad = connection_->prepare("SELECT nope FROM t");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().kind(), ErrorKind::kDatabase);
  EXPECT_EQ(bad.error().message(), "Database error: no such column: nope");

  Result<Statement> insert = connection_->prepare("INSERT INTO t (s) VALUES (?1)");
  ASSERT_TRUE(insert);
  EXPECT_EQ(insert->bind(2, 1).ok(), false);  // only ?1 exists
  ASSERT_TRUE(insert->bind(1, "x"));
  ASSERT_TRUE(insert->run());
  // The second run inserts 'x' again because the binding survives the reset, and that breaks the
  // UNIQUE rule on s.
  insert->reset();
  Status duplicate = insert->run();
  ASSERT_FALSE(duplicate);
  EXPECT_EQ(duplicate.error().message(), "Database error: UNIQUE constraint failed: t.s");

  Status script =
      connection_->execute("INSERT INTO t (s) VALUES ('a'); INSERT INTO nowhere VALUES (1)");
  ASSERT_FALSE(script);
  // cause() is SQLite's text alone, while message() puts "Database error: " in front of it.
  EXPECT_EQ(script.error().cause(), "no such table: nowhere");
}

TEST_F(SqliteTest, TransactionRollsBackUnlessCommitted) {
  {
    Result<Transaction> transaction = Transaction::begin(*connection_);
    ASSERT_TRUE(transaction);
    ASSERT_TRUE(connection_->execute("INSERT INTO t (s) VALUES ('dropped')"));
  }
  // The inner scope has ended without a commit, so the destructor has rolled the insert back.
  // Autocommit must be on again too, or the next BEGIN would fail.
  EXPECT_EQ(count(), 0);
  EXPECT_TRUE(connection_->in_autocommit());

  Result<Transaction> transaction = Transaction::begin(*connection_);
  ASSERT_TRUE(transaction);
  ASSERT_TRUE(connection_->execute("INSERT INTO t (s) VALUES ('kept')"));
  ASSERT_TRUE(transaction->commit());
  EXPECT_EQ(count(), 1);
}

TEST_F(SqliteTest, OpeningSomethingThatIsNoFileFails) {
  // SQLite creates a missing file but not a missing directory, so the absent parent makes the open
  // fail.
  Result<Connection> opened = Connection::open(dir_.path() / "missing" / "x.db");
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().kind(), ErrorKind::kDatabase);
}

}  // namespace
}  // namespace talmo::db
