#include "db/open_failure.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "db/sqlite.h"
#include "testing/temp_dir.h"

namespace talmo::db {
namespace {

// Each failure as SQLite or the system really reports it, on a real file.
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
      {"the disk fills up",
       [](const std::filesystem::path& dir) -> Status {
         Result<Connection> connection = Connection::open(dir / "talmo.db");
         return connection->execute(
             "CREATE TABLE t (x); PRAGMA max_page_count = 3;"
             "INSERT INTO t SELECT zeroblob(100000);");
       },
       OpenFailure::kDiskFull},
      {"a write to a read-only file",
       [](const std::filesystem::path& dir) -> Status {
         Result<Connection> connection = Connection::open(dir / "talmo.db");
         return connection->execute("PRAGMA query_only = ON; CREATE TABLE t (x);");
       },
       OpenFailure::kReadOnly},
      {"the file is a folder",
       [](const std::filesystem::path& dir) -> Status {
         std::filesystem::create_directory(dir / "talmo.db");
         return Connection::open(dir / "talmo.db").error();
       },
       OpenFailure::kReadOnly},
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
      {"a file where the folder should be",
       [](const std::filesystem::path&) -> Status {
         return AppError::io(std::make_error_code(std::errc::not_a_directory));
       },
       OpenFailure::kOther},
      {"a newer program's database",
       [](const std::filesystem::path&) -> Status {
         return AppError::migration("migration 35 was previously applied but is missing");
       },
       OpenFailure::kOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    const Status failed = c.fail(dir.path());
    ASSERT_FALSE(failed);
    EXPECT_EQ(classify_open_failure(failed.error()), c.expected) << failed.error().message();
  }
}

}  // namespace
}  // namespace talmo::db
