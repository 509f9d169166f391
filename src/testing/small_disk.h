// SmallDisk: a file system of a few bytes for tests that need a disk to run full. A tmpfs mounted
// over a fresh folder inside a mount namespace of this process alone, so the host never sees it
// and no mount outlives the process, even one that crashes; unmounted on destruction. Mounting
// needs root: where it is refused, `unavailable` says why.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace talmo::testing {

class SmallDisk {
 public:
  explicit SmallDisk(std::size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes);
    if (unshare(CLONE_NEWNS) != 0) {
      reason_ = failure("unshare(CLONE_NEWNS)");
    } else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      reason_ = failure("making the mounts private");
    } else if (::mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, options.c_str()) != 0) {
      reason_ = failure("mounting a tmpfs");
    }
  }
  ~SmallDisk() {
    if (reason_.empty()) umount2(folder_.path().c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Empty when the disk is mounted.
  const std::string& unavailable() const { return reason_; }
  const std::filesystem::path& path() const { return folder_.path(); }

  // Writes a filler file until the disk has no byte left.
  void fill() const {
    const int fd = ::open((path() / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) return;
    const std::vector<char> block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
  }

 private:
  static std::string failure(const char* step) {
    return std::string(step) + " failed: " + std::strerror(errno) + " (mounting needs root)";
  }

  TempDir folder_;  // outlives the mount over it
  std::string reason_;
};

}  // namespace talmo::testing
