// The files that keep one running copy per user: a private runtime folder and an exclusive lock
// on a file in it. The lock is an flock(2) on an open file, so it ends with the process that held
// it: a file left behind or planted (empty, garbage, another host's name) is not a running copy.
// Not thread-safe; used once at start.
#pragma once

#include <filesystem>
#include <optional>

#include "error/result.h"

namespace talmo::app_context {

// The folder for this user's runtime files: `xdg_runtime_dir` when it names an absolute folder
// (not a link) owned by this user with no access for anyone else; otherwise `fallback`, created
// with mode 0700 or checked the same way. Io error naming the fallback when it cannot be used
// (another user's folder, a link, a file, open to others): never a relative folder.
Result<std::filesystem::path> private_runtime_folder(const char* xdg_runtime_dir,
                                                     const std::filesystem::path& fallback);

// "<tmp>/talmo-<uid>" for this user.
std::filesystem::path runtime_folder_fallback(const std::filesystem::path& tmp);

class InstanceLock {
 public:
  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&&) = delete;
  ~InstanceLock();

  // Takes the lock on `path`, creating the file when missing; anything else at the path that is
  // not a regular file (a folder, a link) is removed first. Nothing when a running process holds
  // it. Io error when the file cannot be made or locked.
  static Result<std::optional<InstanceLock>> acquire(const std::filesystem::path& path);

 private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace talmo::app_context
