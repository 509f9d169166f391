/*
 * Starts the database in a temporary folder and checks what a start leaves behind, the order in
 * which its steps run and how it fails. The base fixture supplies steps that log their names in
 * ran_, which shows how far a start came before it ended. A second fixture takes an exclusive lock
 * before the test body, and a thread may free it while the start is waiting. Error texts are
 * compared word for word, so a change of wording has to be made here too.
 */
#include "db/open.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "db/migrate.h"
#include "testing/column_texts.h"
#include "testing/temp_dir.h"

namespace talmo::db {
namespace {

using testing::column_texts;

// Borrows a connection just for this query: the first * unwraps the Result, the second the lease.
// A failed acquire marks the test as failed and yields an empty list.
std::vector<std::string> column_texts(DbPool& pool, const std::string& sql) {
  Result<PooledConnection> lease = pool.acquire();
  EXPECT_TRUE(lease);
  return lease ? column_texts(**lease, sql) : std::vector<std::string>{};
}

class OpenDatabaseTest : public ::testing::Test {
 protected:
  // Lies two levels below the temporary folder and is not created here; tests that need a file in
  // it before the start make the folders themselves.
  std::filesystem::path app_data() const { return dir_.path() / "share" / "app.talmo.desktop"; }

  // A step that records its name, and fails while `failing` names it.
  StartupStep recording_step(std::string_view name) {
    // Holds the fixture by pointer, so failing_ is read when the step runs and a test may change
    // it after building the steps. The name is a view and must outlive the step, as literals do.
    return {name, [this, name](DbPool& pool) -> Status {
              ran_.emplace_back(name);
              // Every step sees the migrated database.
              EXPECT_EQ(column_texts(pool, "SELECT count(*) FROM _schema_migrations"),
                        std::vector<std::string>{"35"});
              if (failing_ == name) return AppError::invalid_input("bad deck data");
              return {};
            }};
  }

  testing::TempDir dir_;
  std::vector<std::string> ran_;
  std::string failing_;
};

TEST_F(OpenDatabaseTest, FirstStartCreatesFolderFileAndSchema) {
  const std::vector steps = {recording_step("seed"), recording_step("repair")};
  Result<std::shared_ptr<DbPool>> pool = open_database(app_data(), steps);
  ASSERT_TRUE(pool) << pool.error().message();

  EXPECT_EQ(ran_, (std::vector<std::string>{"seed", "repair"}));
  EXPECT_TRUE(std::filesystem::exists(app_data() / "talmo.db"));
  // SQLite deletes the log when the last connection closes, so this relies on the pool still
  // holding one open.
  EXPECT_TRUE(std::filesystem::exists(app_data() / "talmo.db-wal"));
  EXPECT_EQ((*pool)->path(), app_data() / "talmo.db");
  // Keeping the leases makes each round get a different connection; a lease dropped at once could
  // be lent again and checked ten times.
  std::vector<PooledConnection> leases;
  for (int i = 0; i < 10; ++i) {
    Result<PooledConnection> lease = (*pool)->acquire();
    ASSERT_TRUE(lease);
    EXPECT_EQ(column_texts(**lease, "PRAGMA foreign_keys"), std::vector<std::string>{"1"});
    leases.push_back(std::move(lease).value());
  }
}

// The rows read during the second start must equal those of the third, time stamps included, so a
// migration applied again at a new time would show. One step over three starts gives three
// entries.
TEST_F(OpenDatabaseTest, SecondStartRepeatsEveryStepWithoutChange) {
  const std::vector steps = {recording_step("seed")};
  ASSERT_TRUE(open_database(app_data(), steps));
  std::vector<std::string> first;
  {
    Result<std::shared_ptr<DbPool>> pool = open_database(app_data(), steps);
    ASSERT_TRUE(pool);
    first = column_texts(
        **pool, "SELECT version || installed_on || execution_time FROM _schema_migrations");
  }
  Result<std::shared_ptr<DbPool>> again = open_database(app_data(), steps);
  ASSERT_TRUE(again);
  EXPECT_EQ(
      column_texts(**again,
                   "SELECT version || installed_on || execution_time FROM _schema_migrations"),
      first);
  EXPECT_EQ(ran_.size(), 3u);
}

TEST_F(OpenDatabaseTest, FailingStepEndsTheStartAndIsRetriedNextTime) {
  const std::vector steps = {recording_step("seed"), recording_step("refresh"),
                             recording_step("repair")};
  failing_ = "refresh";
  Result<std::shared_ptr<DbPool>> failed = open_database(app_data(), steps);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), AppError::invalid_input("bad deck data"));
  EXPECT_EQ(ran_, (std::vector<std::string>{"seed", "refresh"}));

  failing_.clear();
  ran_.clear();
  ASSERT_TRUE(open_database(app_data(), steps));
  // The retry begins with the first step again, not with the one that failed.
  EXPECT_EQ(ran_, (std::vector<std::string>{"seed", "refresh", "repair"}));
}

TEST_F(OpenDatabaseTest, StartFailsWithTheKindOfTheFailingStep) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> prepare;
    ErrorKind kind;
    std::string message;
  };
  const Case cases[] = {
      {"folder cannot be created under a file",
       [](const std::filesystem::path& dir) {
         // The parent here is share, so making share/app below a plain file gives the system's
         // error 20.
         std::ofstream(dir.parent_path()) << "a file where a folder should be";
       },
       ErrorKind::kIo, "IO error: Not a directory (os error 20)"},
      {"talmo.db is not a database",
       [](const std::filesystem::path& dir) {
         std::filesystem::create_directories(dir);
         // 4096 bytes of x lack the header that SQLite expects at the start of a file.
         std::ofstream(dir / "talmo.db") << std::string(4096, 'x');
       },
       ErrorKind::kDatabase, "Database error: file is not a database"},
      {"database written by a newer program",
       [](const std::filesystem::path& dir) {
         std::filesystem::create_directories(dir);
         const auto pool = DbPool::create(dir / "talmo.db");
         ASSERT_TRUE(run_migrations(*pool));
         Result<PooledConnection> lease = pool->acquire();
         ASSERT_TRUE(lease);
         // The version must be one the program lacks: 36 follows the 35 rows that a full migration
         // leaves.
         ASSERT_TRUE((*lease)->execute(
             "INSERT INTO _schema_migrations (version, description, success, checksum, "
             "execution_time) VALUES (36, 'future', TRUE, x'00', 1)"));
       },
       ErrorKind::kMigration,
       "Database migration error: migration 36 was previously applied but is missing among the "
       "program's migrations"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    const std::filesystem::path app_data = dir.path() / "share" / "app";
    c.prepare(app_data);
    const std::vector steps = {recording_step("seed")};
    ran_.clear();
    Result<std::shared_ptr<DbPool>> pool = open_database(app_data, steps);
    ASSERT_FALSE(pool);
    EXPECT_EQ(pool.error().kind(), c.kind);
    EXPECT_EQ(pool.error().message(), c.message);
    EXPECT_TRUE(ran_.empty());
  }
}

TEST_F(OpenDatabaseTest, LockHeldPastTheBusyTimeOutIsADatabaseError) {
  std::filesystem::create_directories(app_data());
  Result<Connection> holder = Connection::open(app_data() / "talmo.db");
  ASSERT_TRUE(holder);
  // The table makes the file a real database; the open transaction then keeps the lock until
  // holder goes out of scope.
  ASSERT_TRUE(holder->execute("CREATE TABLE other (x); BEGIN EXCLUSIVE;"));

  Result<std::shared_ptr<DbPool>> pool =
      open_database(app_data(), {}, {.busy_timeout = std::chrono::milliseconds(20)});
  ASSERT_FALSE(pool);
  EXPECT_EQ(pool.error().message(), "Database error: database is locked");
}

// Another program holds the file for a while at start, as a backup or sync tool would.
class LockedAtStartTest : public OpenDatabaseTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(app_data());
    holder_ = std::make_unique<Connection>(Connection::open(app_data() / "talmo.db").value());
    ASSERT_TRUE(holder_->execute("CREATE TABLE other (x); BEGIN EXCLUSIVE;"));
  }
  void TearDown() override {
    // Destroying a joinable thread ends the process, and this one uses holder_. Without a call to
    // release_after there is nothing to join.
    if (releaser_.joinable()) releaser_.join();
  }
  // Call at most once per test, as assigning over a joinable thread ends the process. Closing the
  // connection rolls back its transaction, which frees the lock.
  void release_after(std::chrono::milliseconds delay) {
    releaser_ = std::thread([this, delay] {
      std::this_thread::sleep_for(delay);
      holder_.reset();
    });
  }
  Result<std::shared_ptr<DbPool>> open_waiting(std::chrono::milliseconds limit) {
    const std::vector steps = {recording_step("seed")};
    return open_database_when_free(app_data(), steps, {.limit = limit, .pause = kPause},
                                   {.busy_timeout = kBusy});
  }

  static constexpr std::chrono::milliseconds kBusy{100};
  static constexpr std::chrono::milliseconds kPause{20};
  std::unique_ptr<Connection> holder_;
  std::thread releaser_;
};

// The lock lasts 600 ms but a busy wait only 100 ms, so a single attempt would fail; the 10 s
// limit leaves room for more.
TEST_F(LockedAtStartTest, StartWaitsPastTheBusyTimeOutForALockThatFrees) {
  release_after(std::chrono::milliseconds(600));
  const auto began = std::chrono::steady_clock::now();
  Result<std::shared_ptr<DbPool>> pool = open_waiting(std::chrono::seconds(10));
  ASSERT_TRUE(pool) << pool.error().message();
  EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(600));
  EXPECT_EQ(ran_, (std::vector<std::string>{"seed"}));
  EXPECT_EQ(column_texts(**pool, "SELECT count(*) FROM _schema_migrations"),
            std::vector<std::string>{"35"});
}

TEST_F(LockedAtStartTest, LockThatNeverFreesEndsTheStartOnceThePatienceIsSpent) {
  const auto began = std::chrono::steady_clock::now();
  Result<std::shared_ptr<DbPool>> pool = open_waiting(std::chrono::milliseconds(500));
  const auto waited = std::chrono::steady_clock::now() - began;
  ASSERT_FALSE(pool);
  EXPECT_EQ(pool.error().message(), "Database error: database is locked");
  EXPECT_GE(waited, std::chrono::milliseconds(500));
  // The bound is 500 + 100 + 20 + 2000 = 2620 ms: the limit may be overrun by a busy wait and a
  // pause, with two seconds of slack.
  EXPECT_LT(waited, std::chrono::milliseconds(500) + kBusy + kPause + std::chrono::seconds(2));
  EXPECT_TRUE(ran_.empty());
}

// Trying again up to the 10 s limit would break the 2 s bound below, so a quick return shows that
// the first failure was final.
TEST_F(OpenDatabaseTest, OtherFailuresAreNotTriedAgain) {
  std::filesystem::create_directories(app_data());
  std::ofstream(app_data() / "talmo.db") << std::string(4096, 'x');
  const auto began = std::chrono::steady_clock::now();
  Result<std::shared_ptr<DbPool>> pool =
      open_database_when_free(app_data(), {}, {.limit = std::chrono::seconds(10)});
  ASSERT_FALSE(pool);
  EXPECT_EQ(pool.error().message(), "Database error: file is not a database");
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
}

}  // namespace
}  // namespace talmo::db
