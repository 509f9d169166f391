#include "db/open_failure.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/open.h"
#include "db/sqlite.h"
#include "testing/failing_writes_vfs.h"
#include "testing/small_disk.h"
#include "testing/temp_dir.h"

namespace talmo::db {
namespace {

Status first_start(const std::filesystem::path& app_data) {
  Result<std::shared_ptr<DbPool>> opened = open_database(app_data, {});
  if (!opened) return opened.error();
  return {};
}

// Each failure as SQLite or the system really reports it, on a real file. The texts say nothing
// the sorting may rely on: a failed write to the shared-memory file only reads "disk I/O error".
TEST(OpenFailureTest, NamesWhatTheUserCanActOn) {
  struct Case {
    const char* name;
    std::function<Status(const std::filesystem::path& dir)> fail;
    OpenFailure expected;
  };
  const Case cases[] = {
      {"another connection holds the lock",
       [](const std::filesystem::path& dir) -> Status {
         Result<Connection> holder = Connection::open(dir / "talmo.db");
         EXPECT_TRUE(holder->execute("CREATE TABLE t (x); BEGIN EXCLUSIVE;"));
         Result<Connection> starting = Connection::open(dir / "talmo.db");
         return starting->execute("SELECT * FROM t");
       },
       OpenFailure::kLocked},
      {"not a database",
       [](const std::filesystem::path& dir) -> Status {
         std::ofstream(dir / "talmo.db") << std::string(4096, 'x');
         return Connection::open(dir / "talmo.db")->execute("PRAGMA journal_mode = WAL");
       },
       OpenFailure::kNotDatabase},
      {"the file's page limit is reached",
       [](const std::filesystem::path& dir) -> Status {
         Result<Connection> connection = Connection::open(dir / "talmo.db");
         return connection->execute(
             "CREATE TABLE t (x); PRAGMA max_page_count = 3;"
             "INSERT INTO t SELECT zeroblob(100000);");
       },
       OpenFailure::kDiskFull},
      {"every write fails as on a full disk",
       [](const std::filesystem::path& dir) -> Status {
         const testing::FailingWritesVfs full(SQLITE_FULL, 0);
         return first_start(dir / "app");
       },
       OpenFailure::kDiskFull},
      {"a write fails with an I/O error for want of space",
       [](const std::filesystem::path& dir) -> Status {
         const testing::FailingWritesVfs full(SQLITE_IOERR_WRITE, ENOSPC);
         return Connection::open(dir / "talmo.db")->execute("CREATE TABLE t (x)");
       },
       OpenFailure::kDiskFull},
      {"a write fails with another I/O error",
       [](const std::filesystem::path& dir) -> Status {
         const testing::FailingWritesVfs broken(SQLITE_IOERR_WRITE, EIO);
         return Connection::open(dir / "talmo.db")->execute("CREATE TABLE t (x)");
       },
       OpenFailure::kOther},
      {"a write to a read-only file",
       [](const std::filesystem::path& dir) -> Status {
         Result<Connection> connection = Connection::open(dir / "talmo.db");
         return connection->execute("PRAGMA query_only = ON; CREATE TABLE t (x);");
       },
       OpenFailure::kReadOnly},
      {"the file is a folder",
       [](const std::filesystem::path& dir) -> Status {
         std::filesystem::create_directories(dir / "app" / "talmo.db");
         return first_start(dir / "app");
       },
       OpenFailure::kReadOnly},
      {"a file where the data folder's parent should be",
       [](const std::filesystem::path& dir) -> Status {
         std::ofstream(dir / "data") << "not a folder";
         return first_start(dir / "data" / "app");
       },
       OpenFailure::kNotFolder},
      {"the folder is on a read-only file system",
       [](const std::filesystem::path&) -> Status {
         return AppError::io(std::make_error_code(std::errc::read_only_file_system));
       },
       OpenFailure::kReadOnly},
      {"no space left for the folder",
       [](const std::filesystem::path&) -> Status {
         return AppError::io(std::make_error_code(std::errc::no_space_on_device));
       },
       OpenFailure::kDiskFull},
      {"a newer program's database",
       [](const std::filesystem::path&) -> Status {
         return AppError::migration("migration 35 was previously applied but is missing");
       },
       OpenFailure::kOther},
  };
  // Every case's folder stays until all have run: SQLite keeps a process-wide lock record per
  // inode, and a failed write's record would otherwise meet a later case's file reusing the
  // inode number.
  std::vector<std::unique_ptr<testing::TempDir>> dirs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::TempDir& dir = *dirs.emplace_back(std::make_unique<testing::TempDir>());
    const Status failed = c.fail(dir.path());
    ASSERT_FALSE(failed);
    EXPECT_EQ(classify_open_failure(failed.error()), c.expected) << failed.error().message();
  }
}

// The user's own database, on a disk that has since run full: a first start and a later one.
TEST(OpenFailureTest, TellsAFullRealDisk) {
  const testing::SmallDisk disk(4 << 20);
  if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
  const std::filesystem::path app_data = disk.path() / "app";
  ASSERT_TRUE(first_start(app_data));

  disk.fill();
  const Status later = first_start(app_data);
  ASSERT_FALSE(later);
  EXPECT_EQ(classify_open_failure(later.error()), OpenFailure::kDiskFull)
      << later.error().message();

  std::filesystem::remove_all(app_data);
  disk.fill();
  const Status first = first_start(app_data);
  ASSERT_FALSE(first);
  EXPECT_EQ(classify_open_failure(first.error()), OpenFailure::kDiskFull)
      << first.error().message();
}

// A start over the log and shared-memory files of a program still running (or killed) has none
// to make and nothing else to write; on a full disk it must end as a start without them does.
TEST(OpenFailureTest, TellsAFullDiskUnderTheFilesAnEarlierRunLeft) {
  const testing::SmallDisk disk(4 << 20);
  if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
  const std::filesystem::path app_data = disk.path() / "app";
  Result<std::shared_ptr<DbPool>> running = open_database(app_data, {});
  ASSERT_TRUE(running) << running.error().message();
  ASSERT_TRUE(
      (*running)->acquire().value()->execute("CREATE TABLE kept (x); INSERT INTO kept VALUES (1)"));
  ASSERT_TRUE(std::filesystem::exists(app_data / "talmo.db-wal"));
  ASSERT_TRUE(std::filesystem::exists(app_data / "talmo.db-shm"));

  disk.fill();
  const Status later = first_start(app_data);
  ASSERT_FALSE(later);
  EXPECT_EQ(classify_open_failure(later.error()), OpenFailure::kDiskFull)
      << later.error().message();
  EXPECT_FALSE(std::filesystem::exists(app_data / "talmo.db-room"));
}

// Every write of a running program that fails for want of space crosses to the web interface as
// "DiskFull", whatever the layer's own text; other failures keep their code.
TEST(OpenFailureTest, WritesFailingForAFullDiskCrossAsDiskFull) {
  const struct {
    const char* name;
    int code;
    int system;
    const char* expected;
  } cases[] = {
      {"SQLite finds the disk full", SQLITE_FULL, 0, "DiskFull"},
      {"a write fails for want of space", SQLITE_IOERR_WRITE, ENOSPC, "DiskFull"},
      {"a write fails over a quota", SQLITE_IOERR_WRITE, EDQUOT, "DiskFull"},
      {"a sync fails for want of space", SQLITE_IOERR_FSYNC, ENOSPC, "DiskFull"},
      {"a write fails with another I/O error", SQLITE_IOERR_WRITE, EIO, "DatabaseError"},
  };
  std::vector<std::unique_ptr<testing::TempDir>> dirs;  // see NamesWhatTheUserCanActOn
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::TempDir& dir = *dirs.emplace_back(std::make_unique<testing::TempDir>());
    const testing::FailingWritesVfs failing(c.code, c.system);
    const Status failed = Connection::open(dir.path() / "talmo.db")->execute("CREATE TABLE t (x)");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().to_json()["code"], c.expected) << failed.error().message();
  }

  const testing::SmallDisk disk(4 << 20);
  if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
  Result<std::shared_ptr<DbPool>> pool = open_database(disk.path() / "app", {});
  ASSERT_TRUE(pool) << pool.error().message();
  Result<PooledConnection> connection = (*pool)->acquire();
  ASSERT_TRUE((*connection)->execute("CREATE TABLE t (x)"));
  disk.fill();
  const Status failed = (*connection)->execute("INSERT INTO t VALUES (zeroblob(65536))");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().to_json()["code"], "DiskFull") << failed.error().message();
  EXPECT_EQ(failed.error().kind(), ErrorKind::kDatabase);
}

}  // namespace
}  // namespace talmo::db
