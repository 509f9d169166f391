#include "db/migrate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/column_texts.h"
#include "testing/temp_dir.h"

namespace talmo::db {
namespace {

using testing::column_texts;

// The bookkeeping and every deck, as text: what a refused start must leave untouched.
std::vector<std::string> stored_state(Connection& connection) {
  // installed_on and execution_time are included so that a migration run and recorded again would
  // show, even with the same checksum.
  std::vector<std::string> state = column_texts(
      connection,
      "SELECT version || '|' || success || '|' || hex(checksum) || '|' || execution_time || '|' "
      "|| installed_on FROM _schema_migrations ORDER BY version");
  // The decks table comes from the program's migrations, so this helper works only after they have
  // run.
  for (std::string& deck :
       column_texts(connection, "SELECT id || name || level || is_active FROM decks ORDER BY id")) {
    state.push_back(std::move(deck));
  }
  return state;
}

class MigrateTest : public ::testing::Test {
 protected:
  // No migration runs here, so each test starts from a database without bookkeeping.
  MigrateTest() : pool_(DbPool::create(dir_.path() / "talmo.db")) {}

  void SetUp() override {
    // Done in SetUp because ASSERT_TRUE returns from the function on failure, which a constructor
    // does not allow.
    Result<PooledConnection> lease = pool_->acquire();
    ASSERT_TRUE(lease) << lease.error().message();
    connection_.emplace(std::move(lease).value());
  }

  Connection& connection() { return **connection_; }
  std::vector<std::string> column(std::string_view sql) { return column_texts(connection(), sql); }

  // The order of these members matters: the pool opens a file inside dir_, and destruction runs in
  // reverse, so the lease goes back first, then the pool is released, then dir_ ends.
  testing::TempDir dir_;
  std::shared_ptr<DbPool> pool_;
  std::optional<PooledConnection> connection_;
};

TEST_F(MigrateTest, SecondRunChangesNothing) {
  ASSERT_TRUE(run_migrations(*pool_));
  const std::vector<std::string> before = stored_state(connection());
  // SQLite raises this counter at each schema change, so even a table dropped and created again in
  // the same form would be noticed.
  const std::vector<std::string> schema_version = column("PRAGMA schema_version");
  ASSERT_TRUE(run_migrations(*pool_));
  EXPECT_EQ(stored_state(connection()), before);
  EXPECT_EQ(column("PRAGMA schema_version"), schema_version);
}

TEST_F(MigrateTest, RefusalsStopTheStartAndChangeNothing) {
  struct Case {
    const char* name;
    const char* tamper;  // run on a fully migrated database
    const char* refusal;
  };
  // Each row plants more than one fault to fix which is reported. In the first, version 3 has a
  // wrong checksum but 5 is named, since unfinished rows are looked for first; the others name 36
  // before 37 and 12 before 20.
  const Case cases[] = {
      {"partially applied migration, checked before any checksum",
       "UPDATE _schema_migrations SET success = FALSE WHERE version IN (5, 9);"
       "UPDATE _schema_migrations SET checksum = x'00' WHERE version = 3;",
       "Database migration error: migration 5 is partially applied; repair the database and "
       "remove its row from _schema_migrations"},
      {"database written by a newer program",
       "INSERT INTO _schema_migrations (version, description, success, checksum, execution_time) "
       "VALUES (36, 'future', TRUE, x'00', 1), (37, 'later', TRUE, x'00', 1);",
       "Database migration error: migration 36 was previously applied but is missing among the "
       "program's migrations"},
      {"edited migration",
       "UPDATE _schema_migrations SET checksum = x'00' WHERE version IN (12, 20);",
       "Database migration error: migration 12 was previously applied but has been modified"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case, so that one case's tampering does not reach the next.
    testing::TempDir dir;
    const auto pool = DbPool::create(dir.path() / "talmo.db");
    ASSERT_TRUE(run_migrations(*pool));
    Result<PooledConnection> lease = pool->acquire();
    ASSERT_TRUE(lease);
    ASSERT_TRUE((*lease)->execute(c.tamper));
    // A missing migration that would otherwise be applied shows that nothing ran.
    ASSERT_TRUE((*lease)->execute("DELETE FROM _schema_migrations WHERE version = 35"));
    // Taken after the tampering, so a difference can come only from the refused run.
    const std::vector<std::string> before = stored_state(**lease);

    const Status refused = run_migrations(*pool);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind(), ErrorKind::kMigration);
    EXPECT_EQ(refused.error().message(), c.refusal);
    EXPECT_EQ(stored_state(**lease), before);
  }
}

TEST_F(MigrateTest, ChangedMigrationTextIsRefused) {
  ASSERT_TRUE(run_migrations(*pool_));
  std::vector<Migration> edited(compiled_migrations().begin(), compiled_migrations().end());
  // Index 6 holds version 7. The migration only views its SQL, so this string has to outlive the
  // run.
  const std::string text = std::string(edited[6].sql) + "-- a harmless comment still counts\n";
  edited[6].sql = text;
  const Status refused = run_migrations(connection(), edited);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(),
            "Database migration error: migration 7 was previously applied but has been modified");
}

TEST_F(MigrateTest, FailedMigrationRollsBackItselfOnly) {
  const Migration first = {1, "make table", "CREATE TABLE a (x INTEGER);"};
  // The first INSERT succeeds before the second fails, so the count of 0 below proves a rollback
  // and not merely an early stop.
  const Migration broken = {2, "fill table",
                            "INSERT INTO a VALUES (1);\nINSERT INTO nowhere VALUES (1);"};
  const Migration fixed = {2, "fill table", "INSERT INTO a VALUES (1);"};

  const Status refused = run_migrations(connection(), std::vector{first, broken});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(),
            "Database migration error: while executing migration 2: no such table: nowhere");
  EXPECT_EQ(column("SELECT version FROM _schema_migrations"), std::vector<std::string>{"1"});
  EXPECT_EQ(column("SELECT count(*) FROM a"), std::vector<std::string>{"0"});

  // The next start retries from the first unrecorded migration.
  ASSERT_TRUE(run_migrations(connection(), std::vector{first, fixed}));
  // Version 2 was never recorded, so its changed text meets no checksum comparison and is simply
  // applied.
  EXPECT_EQ(column("SELECT version FROM _schema_migrations"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(column("SELECT count(*) FROM a"), std::vector<std::string>{"1"});
}

// A table rebuild drops the parent table. With foreign keys on, that DROP would delete every child
// row through ON DELETE CASCADE, so the runner switches them off outside the transaction.
TEST_F(MigrateTest, RebuildKeepsChildRowsAndChecksForeignKeys) {
  const Migration tables = {1, "tables", R"sql(
    CREATE TABLE parent (id INTEGER PRIMARY KEY, name TEXT);
    CREATE TABLE child (id INTEGER PRIMARY KEY,
                        parent_id INTEGER NOT NULL REFERENCES parent (id) ON DELETE CASCADE);
    INSERT INTO parent VALUES (1, 'a'), (2, 'b');
    INSERT INTO child VALUES (10, 1), (11, 2);
  )sql"};
  // child refers to parent by name, so after the rename its rows point at the new table and the
  // check finds nothing broken.
  const Migration rebuild = {2, "rebuild parent", R"sql(PRAGMA foreign_keys = OFF;
    CREATE TABLE parent_new (id INTEGER PRIMARY KEY, name TEXT NOT NULL);
    INSERT INTO parent_new SELECT id, name FROM parent;
    DROP TABLE parent;
    ALTER TABLE parent_new RENAME TO parent;
    PRAGMA foreign_keys = ON;
  )sql"};
  // With foreign keys off the delete does not cascade, so child row 11 stays behind without its
  // parent. With them on, the row would vanish and there would be no violation to find.
  const Migration orphaning = {3, "lose a parent", R"sql(PRAGMA foreign_keys = OFF;
    DELETE FROM parent WHERE id = 2;
    PRAGMA foreign_keys = ON;
  )sql"};

  ASSERT_TRUE(run_migrations(connection(), std::vector{tables, rebuild}));
  EXPECT_EQ(column("SELECT id FROM child ORDER BY id"), (std::vector<std::string>{"10", "11"}));
  EXPECT_EQ(column("PRAGMA foreign_keys"), std::vector<std::string>{"1"});

  // The first two are already recorded, so only their checksums are compared and just the third
  // runs.
  const Status refused = run_migrations(connection(), std::vector{tables, rebuild, orphaning});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(),
            "Database migration error: while executing migration 3: foreign key violation in "
            "table child (row 11) referencing parent");
  // Parent 2 is back, so the delete was rolled back.
  EXPECT_EQ(column("SELECT id FROM parent ORDER BY id"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(column("PRAGMA foreign_keys"), std::vector<std::string>{"1"});
}

TEST_F(MigrateTest, JournalModeLineRunsOutsideTheTransaction) {
  const Migration switching = {1, "journal", "PRAGMA journal_mode = DELETE;\nCREATE TABLE a (x);"};
  ASSERT_TRUE(run_migrations(connection(), std::vector{switching}));
  EXPECT_EQ(column("PRAGMA journal_mode"), std::vector<std::string>{"delete"});
}

TEST_F(MigrateTest, CommentOnlyMigrationIsRecorded) {
  // Leaves no statement to run, yet its row has to be written, or each later run would take it for
  // new.
  const Migration comment = {1, "nothing", "-- nothing to do\n"};
  ASSERT_TRUE(run_migrations(connection(), std::vector{comment}));
  EXPECT_EQ(column("SELECT description FROM _schema_migrations"),
            std::vector<std::string>{"nothing"});
}

}  // namespace
}  // namespace talmo::db
