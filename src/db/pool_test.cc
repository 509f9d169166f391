/*
 * Runs pools over a database file in a temporary folder and checks lending, queueing, replacement,
 * rollback and checkpoints from outside. Small limits make the rare paths quick to reach: with one
 * connection allowed, the next acquire depends on what became of the last lease, and a 20 ms
 * time-out soon ends a blocked wait. What a connection or the file still holds afterwards then
 * shows how the pool treated it.
 */
#include "db/pool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <thread>

#include "testing/temp_dir.h"

namespace talmo::db {
namespace {

// Also serves for plain queries, as it returns the first column of the first row as text.
std::string pragma_text(Connection& connection, std::string_view pragma) {
  Result<Statement> query = connection.prepare(pragma);
  EXPECT_TRUE(query && *query->step());
  return query->column_text(0);
}

class PoolTest : public ::testing::Test {
 protected:
  std::filesystem::path db_path() const { return dir_.path() / "talmo.db"; }

  testing::TempDir dir_;
};

TEST_F(PoolTest, EveryConnectionCarriesTheSettings) {
  const auto pool = DbPool::create(db_path());
  EXPECT_FALSE(std::filesystem::exists(db_path()));  // nothing opened in advance

  // Foreign keys, synchronous and cache size belong to a connection, not to the file, so ten are
  // held at once and each is checked.
  std::vector<PooledConnection> leases;
  for (int i = 0; i < 10; ++i) {
    Result<PooledConnection> lease = pool->acquire();
    ASSERT_TRUE(lease) << lease.error().message();
    leases.push_back(std::move(lease).value());
  }
  for (PooledConnection& lease : leases) {
    EXPECT_EQ(pragma_text(*lease, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(pragma_text(*lease, "PRAGMA foreign_keys"), "1");
    EXPECT_EQ(pragma_text(*lease, "PRAGMA synchronous"), "1");  // NORMAL
    EXPECT_EQ(pragma_text(*lease, "PRAGMA busy_timeout"), "5000");
    EXPECT_EQ(pragma_text(*lease, "PRAGMA cache_size"), "-2048");  // KiB
  }
  EXPECT_TRUE(std::filesystem::exists(db_path()));
}

TEST_F(PoolTest, CallerWaitsWhileAllConnectionsAreOut) {
  const auto pool = DbPool::create(db_path(), {.max_connections = 2});
  Result<PooledConnection> first = pool->acquire();
  Result<PooledConnection> second = pool->acquire();
  ASSERT_TRUE(first && second);

  std::promise<void> started;
  auto third = std::async(std::launch::async, [&] {
    // Signalled from inside the thread, so the 50 ms below measure a blocked acquire, not the time
    // the thread takes to start.
    started.set_value();
    return pool->acquire().ok();
  });
  started.get_future().wait();
  EXPECT_EQ(third.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  { PooledConnection returned = std::move(first).value(); }
  EXPECT_TRUE(third.get());
}

TEST_F(PoolTest, WaitingPastTheTimeOutIsADatabaseError) {
  const auto pool = DbPool::create(
      db_path(), {.max_connections = 1, .acquire_timeout = std::chrono::milliseconds(20)});
  Result<PooledConnection> held = pool->acquire();
  ASSERT_TRUE(held);
  // The only slot is lent out, so this call gives up after 20 ms.
  Result<PooledConnection> starved = pool->acquire();
  ASSERT_FALSE(starved);
  EXPECT_EQ(starved.error().kind(), ErrorKind::kDatabase);

  // The timed-out caller left the queue: the next one is served once a connection is back.
  { PooledConnection returned = std::move(held).value(); }
  EXPECT_TRUE(pool->acquire());
}

TEST_F(PoolTest, ConnectionReturnedMidTransactionIsRolledBack) {
  const auto pool = DbPool::create(db_path(), {.max_connections = 1});
  {
    Result<PooledConnection> lease = pool->acquire();
    ASSERT_TRUE(lease);
    // The table is committed before BEGIN, so it survives the rollback and the count below reads 0
    // instead of failing on a missing table.
    ASSERT_TRUE((*lease)->execute("CREATE TABLE t (x); BEGIN; INSERT INTO t VALUES (1);"));
  }
  Result<PooledConnection> lease = pool->acquire();
  ASSERT_TRUE(lease);
  EXPECT_TRUE((*lease)->in_autocommit());
  EXPECT_EQ(pragma_text(**lease, "SELECT count(*) FROM t"), "0");
}

TEST_F(PoolTest, StaleConnectionIsReplacedByAFreshOne) {
  struct Case {
    const char* name;
    PoolOptions options;
    bool replaced;
  };
  // A time-out of zero is reached as soon as the connection is back, since the pool compares with
  // >=.
  const Case cases[] = {
      {"fresh connection reused", {.max_connections = 1}, false},
      {"idle too long", {.max_connections = 1, .idle_timeout = std::chrono::milliseconds(0)}, true},
      {"too old", {.max_connections = 1, .max_lifetime = std::chrono::milliseconds(0)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one file, but a temporary table is not stored in it, so no marker carries
    // over.
    const auto pool = DbPool::create(db_path(), c.options);
    {
      Result<PooledConnection> lease = pool->acquire();
      ASSERT_TRUE(lease);
      ASSERT_TRUE((*lease)->execute("CREATE TEMP TABLE marker (x)"));  // lives with the connection
    }
    Result<PooledConnection> lease = pool->acquire();
    ASSERT_TRUE(lease);
    EXPECT_EQ(pragma_text(**lease, "SELECT count(*) FROM temp.sqlite_master WHERE name = 'marker'"),
              c.replaced ? "0" : "1");
  }
}

TEST_F(PoolTest, LockHeldPastTheBusyTimeOutFailsBusy) {
  const auto pool = DbPool::create(db_path(), {.busy_timeout = std::chrono::milliseconds(20)});
  Result<PooledConnection> holder = pool->acquire();
  Result<PooledConnection> writer = pool->acquire();
  ASSERT_TRUE(holder && writer);
  // BEGIN IMMEDIATE takes the write lock at once. In WAL mode readers may go on, but a second
  // writer waits its 20 ms and then fails.
  ASSERT_TRUE((*holder)->execute("CREATE TABLE t (x); BEGIN IMMEDIATE;"));
  Status blocked = (*writer)->execute("INSERT INTO t VALUES (1)");
  ASSERT_FALSE(blocked);
  EXPECT_EQ(blocked.error().message(), "Database error: database is locked");
}

// Creating the pool reads nothing, so the bad file comes to light only in acquire.
TEST_F(PoolTest, FileThatIsNotADatabaseFailsOnFirstUse) {
  { std::ofstream(db_path()) << "this is no database, just some text that is long enough......"; }
  const auto pool = DbPool::create(
      db_path(), {.max_connections = 1, .acquire_timeout = std::chrono::milliseconds(20)});
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The second attempt fails the same way, not by time-out: the failed open gave its slot back.
    Result<PooledConnection> lease = pool->acquire();
    ASSERT_FALSE(lease);
    EXPECT_EQ(lease.error().message(), "Database error: file is not a database");
  }
}

// About 1,500 pages in one commit: past SQLite's own automatic checkpoint threshold of 1,000.
constexpr std::string_view kFillPages = R"sql(
  CREATE TABLE IF NOT EXISTS bulk (b BLOB);
  WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500)
  INSERT INTO bulk SELECT randomblob(3000) FROM n;
)sql";

// This is 4,500,000 bytes for the blobs alone; a file that holds them all must be larger, since
// pages add their own overhead.
constexpr std::uintmax_t kFilledBytes = 1500 * 3000;

// A commit never copies the log back into the database file itself (that is the checkpoint's
// fsync a review would wait for); the pool's own thread does it.
TEST_F(PoolTest, CommitsLeaveTheCheckpointToTheBackground) {
  struct Case {
    const char* name;
    // The fill writes about 1,500 pages, which lies between the two thresholds of 1,000 and
    // 1,000,000, so just the second case asks for a checkpoint.
    int checkpoint_pages;
    bool checkpointed;
  };
  for (const Case& c :
       {Case{"below the threshold", 1'000'000, false}, Case{"past the threshold", 1000, true}}) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    const auto pool =
        DbPool::create(dir.path() / "talmo.db", {.checkpoint_pages = c.checkpoint_pages});
    {
      Result<PooledConnection> lease = pool->acquire();
      ASSERT_TRUE(lease);
      ASSERT_TRUE((*lease)->execute(kFillPages));
      // The checkpoint runs on another thread, so the file size proves nothing until it is done.
      if (c.checkpointed) pool->checkpointer().wait_for(1);
      EXPECT_EQ(std::filesystem::file_size(dir.path() / "talmo.db") > kFilledBytes, c.checkpointed);
      // A checkpoint copies pages but leaves the log at its size. The lease is still held here,
      // because closing the last connection would remove the log.
      EXPECT_GT(std::filesystem::file_size(dir.path() / "talmo.db-wal"), kFilledBytes);
    }
  }
}

}  // namespace
}  // namespace talmo::db
