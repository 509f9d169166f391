/*
 * Checks the instance lock and the runtime folder choice against a real file system, inside
 * temporary folders. The lock tests plant leftovers at the lock path or take the lock twice in one
 * process. The folder tests vary modes, links and plain files, and look at the chosen path or the
 * exact error text.
 */
#include "app_context/instance_lock.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "testing/temp_dir.h"

namespace talmo::app_context {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

TEST(InstanceLock, WhatALeftOrPlantedLockHoldsNeverStopsTheStart) {
  struct Row {
    const char* name;
    std::function<void(const fs::path& lock, const fs::path& outside)> plant;
  };
  const Row rows[] = {
      {"empty file", [](const fs::path& lock, const fs::path&) { std::ofstream{lock}; }},
      {"garbage",
       [](const fs::path& lock, const fs::path&) {
         // The length is given because a NUL sits inside: built from the bare literal, the string
         // would end after one byte.
         std::ofstream(lock, std::ios::binary) << std::string("\xff\0junk\n", 7);
       }},
      {"another host's copy",
       [](const fs::path& lock, const fs::path&) {
         std::ofstream(lock) << "4242\ntalmo\nsome-other-host\n";
       }},
      {"folder",
       [](const fs::path& lock, const fs::path&) {
         // The folder is not empty, so a single-level remove would fail; only a recursive one
         // clears it.
         fs::create_directories(lock / "inner");
         std::ofstream(lock / "inner" / "file") << "x";
       }},
      {"link to a file elsewhere",
       [](const fs::path& lock, const fs::path& outside) { fs::create_symlink(outside, lock); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing::TempDir dir;
    const fs::path lock = dir.path() / "app.lock";
    const fs::path outside = dir.path() / "outside.txt";
    // The content shows whether the link case wrote to or truncated the link's target.
    std::ofstream(outside) << "keep me";
    row.plant(lock, outside);
    auto taken = InstanceLock::acquire(lock);
    ASSERT_TRUE(taken.ok()) << taken.error().message();
    EXPECT_TRUE(taken->has_value());
    // symlink_status does not follow links, so a link left in place would fail here even with a
    // regular file behind it.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock)));
    EXPECT_EQ(read(outside), "keep me");
  }
}

TEST(InstanceLock, AHeldLockRefusesASecondCopyUntilReleased) {
  testing::TempDir dir;
  const fs::path lock = dir.path() / "app.lock";
  {
    auto first = InstanceLock::acquire(lock);
    ASSERT_TRUE(first.ok() && first->has_value());
    // flock locks belong to the open file, not to the process, so a second open within this one
    // process competes as another copy would.
    auto second = InstanceLock::acquire(lock);
    ASSERT_TRUE(second.ok());
    EXPECT_FALSE(second->has_value());
  }
  // Leaving the block destroyed `first`, which closed its descriptor and freed the lock.
  auto after_release = InstanceLock::acquire(lock);
  ASSERT_TRUE(after_release.ok());
  EXPECT_TRUE(after_release->has_value());
}

TEST(PrivateRuntimeFolder, UsesOnlyAFolderOfThisUserClosedToOthers) {
  testing::TempDir dir;
  const fs::path good = dir.path() / "good";
  const fs::path open = dir.path() / "open";
  fs::create_directory(good);
  fs::create_directory(open);
  ::chmod(good.c_str(), 0700);
  ::chmod(open.c_str(), 0755);
  const fs::path fallback = dir.path() / "fallback";

  EXPECT_EQ(*private_runtime_folder(good.c_str(), fallback), good);
  // The first round creates the fallback; the later ones find it there and must accept it again.
  for (const char* runtime_dir :
       {static_cast<const char*>(nullptr), "relative/run", open.c_str()}) {
    SCOPED_TRACE(runtime_dir == nullptr ? "unset" : runtime_dir);
    const auto chosen = private_runtime_folder(runtime_dir, fallback);
    ASSERT_TRUE(chosen.ok()) << chosen.error().message();
    EXPECT_EQ(*chosen, fallback);
    struct stat info {};
    ASSERT_EQ(::lstat(fallback.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
}

TEST(PrivateRuntimeFolder, RefusesAFallbackThatIsNotPrivate) {
  testing::TempDir dir;
  const fs::path open = dir.path() / "open";
  fs::create_directory(open);
  ::chmod(open.c_str(), 0755);
  const fs::path link = dir.path() / "link";
  // The link leads to an existing folder, so mkdir reports EEXIST and the refusal comes from the
  // check on the link itself.
  fs::create_directory_symlink(dir.path(), link);
  const fs::path file = dir.path() / "file";
  std::ofstream{file};
  const std::pair<fs::path, const char*> rows[] = {
      {open, "open to other users"}, {link, "not a folder"}, {file, "not a folder"}};
  for (const auto& [fallback, fault] : rows) {
    SCOPED_TRACE(fallback);
    const auto chosen = private_runtime_folder(nullptr, fallback);
    ASSERT_FALSE(chosen.ok());
    EXPECT_EQ(chosen.error().message(),
              "IO error: runtime folder " + fallback.string() + ": " + fault);
  }
}

}  // namespace
}  // namespace talmo::app_context
