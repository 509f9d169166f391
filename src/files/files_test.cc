/*
 * Checks whole-file reading, atomic replacement and the error mapping against a real temporary
 * folder, so the expected codes and texts come from actual system calls. Only the disk-full cases
 * use hand-set error numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/read_file.h"
#include "files/replace_file.h"
#include "files/system_error.h"
#include "testing/temp_dir.h"

namespace talmo::files {
namespace {

namespace fs = std::filesystem;

// Counts direct entries only, without descending, so a leftover temporary file beside the target
// raises the count.
std::size_t entries_in(const fs::path& folder) {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ReadFile, MissingFilesAreNothingAndOtherFailuresAreIo) {
  testing::TempDir dir;
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is read.
  std::ofstream(dir.path() / "present") << "a\nb";
  fs::create_directory(dir.path() / "folder");

  EXPECT_EQ(*read_file_if_exists(dir.path() / "present"), std::optional<std::string>("a\nb"));
  EXPECT_EQ(*read_file_if_exists(dir.path() / "absent"), std::nullopt);
  EXPECT_EQ(*read_file_if_exists(dir.path() / "absent" / "deeper"), std::nullopt);
  // A path below a regular file fails with ENOTDIR rather than ENOENT, and must count as missing
  // too.
  EXPECT_EQ(*read_file_if_exists(dir.path() / "present" / "below-a-file"), std::nullopt);

  // Opening a folder for reading succeeds on Linux; the failure comes from the first read.
  const auto folder = read_file_if_exists(dir.path() / "folder");
  ASSERT_FALSE(folder.ok());
  EXPECT_EQ(folder.error().code(), "IoError");
  EXPECT_EQ(folder.error().message(), "IO error: Is a directory (os error 21)");
}

TEST(SystemError, AFullDiskIsToldAsOne) {
  struct Row {
    int number;
    std::string_view code;
  };
  for (const Row& row : {Row{ENOSPC, "DiskFull"}, Row{EDQUOT, "DiskFull"}, Row{EACCES, "IoError"}}) {
    SCOPED_TRACE(row.number);
    EXPECT_EQ(io_error({row.number, std::system_category()}).code(), row.code);
    errno = row.number;
    EXPECT_EQ(last_system_error().code(), row.code);
  }
}

TEST(ReplaceFile, WritesNewAndExistingFilesWhole) {
  testing::TempDir dir;
  const fs::path path = dir.path() / "entry";
  // The first text is the longer one, so bytes left from it would show after the second write.
  ASSERT_TRUE(replace_file(path, "first version, longer"));
  ASSERT_TRUE(replace_file(path, "second"));
  EXPECT_EQ(*read_file_if_exists(path), std::optional<std::string>("second"));
  EXPECT_EQ(entries_in(dir.path()), 1u);  // no temporary file left behind
}

TEST(ReplaceFile, FailureLeavesTheTargetAndNoTemporaryFile) {
  testing::TempDir dir;
  fs::create_directories(dir.path() / "occupied" / "inside");

  // A file cannot be renamed over a folder, so this fails after the temporary file is written and
  // exercises its removal.
  const Status over_folder = replace_file(dir.path() / "occupied", "x");
  ASSERT_FALSE(over_folder.ok());
  EXPECT_EQ(over_folder.error().code(), "IoError");
  EXPECT_TRUE(fs::is_directory(dir.path() / "occupied" / "inside"));
  EXPECT_EQ(entries_in(dir.path()), 1u);

  // Here creating the temporary file already fails, so there is nothing to remove.
  const Status no_folder = replace_file(dir.path() / "missing" / "file", "x");
  ASSERT_FALSE(no_folder.ok());
  EXPECT_EQ(no_folder.error().message(), "IO error: No such file or directory (os error 2)");
}

}  // namespace
}  // namespace talmo::files
