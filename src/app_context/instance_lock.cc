/*
 * Picks a private folder for runtime files and holds a non-blocking exclusive flock on a file as
 * the sign that a copy is running. The folder functions give the directory; acquire then opens,
 * locks and labels the file at the path it is given. The returned object owns the descriptor, and
 * its destructor closes it.
 */
#include "app_context/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace talmo::app_context {
namespace {

std::error_code last_error() { return {errno, std::generic_category()}; }

// Empty when `folder` is a real folder of this user closed to everyone else; the reason otherwise.
std::string private_folder_fault(const std::filesystem::path& folder) {
  struct stat info {};
  // lstat looks at a link itself, so a link to a private folder fails the next check.
  if (::lstat(folder.c_str(), &info) != 0) return last_error().message();
  if (!S_ISDIR(info.st_mode)) return "not a folder";
  if (info.st_uid != ::geteuid()) return "owned by another user";
  if ((info.st_mode & 077) != 0) return "open to other users";
  return {};
}

}  // namespace

std::filesystem::path runtime_folder_fallback(const std::filesystem::path& tmp) {
  return tmp / ("talmo-" + std::to_string(::geteuid()));
}

Result<std::filesystem::path> private_runtime_folder(const char* xdg_runtime_dir,
                                                     const std::filesystem::path& fallback) {
  if (xdg_runtime_dir != nullptr) {
    const std::filesystem::path folder(xdg_runtime_dir);
    if (folder.is_absolute() && private_folder_fault(folder).empty()) return folder;
  }
  // EEXIST is no failure here: whatever already has the name goes through the check below.
  if (::mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) {
    return AppError::io("runtime folder " + fallback.string() + ": " + last_error().message());
  }
  if (const std::string fault = private_folder_fault(fallback); !fault.empty()) {
    return AppError::io("runtime folder " + fallback.string() + ": " + fault);
  }
  return fallback;
}

// The source is left with -1, so only one destructor closes the descriptor.
InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

Result<std::optional<InstanceLock>> InstanceLock::acquire(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(path, error);
  if (!error && status.type() != std::filesystem::file_type::regular) {
    std::filesystem::remove_all(path, error);  // a link goes, not what it points to
    if (error) return AppError::io("lock " + path.string() + ": " + error.message());
  }
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return AppError::io("lock " + path.string() + ": " + last_error().message());
  InstanceLock lock(fd);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // LOCK_NB makes flock return at once; EWOULDBLOCK means another open file holds the lock,
    // which is an answer and not an error.
    if (errno == EWOULDBLOCK) return std::optional<InstanceLock>();
    return AppError::io("lock " + path.string() + ": " + last_error().message());
  }
  // What a person finds in the file: the holder's process id.
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Written only once the lock is held, so a refused copy leaves the holder's id alone. Without
  // the truncation, "123\n" over "45678\n" would leave "8\n" behind.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  return std::optional<InstanceLock>(std::move(lock));
}

}  // namespace talmo::app_context
