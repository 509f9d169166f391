#include "db/disk_room.h"

#include <fcntl.h>

#include <cerrno>
#include <system_error>

#include "files/file_descriptor.h"

namespace talmo::db {
namespace {

// The shared-memory index (32 KiB) and room for a commit of a few pages.
constexpr off_t kStartWriteBytes = 64 * 1024;

std::error_code system_error(int number) { return {number, std::generic_category()}; }

}  // namespace

Status check_room_to_write(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / "talmo.db-room";
  files::FileDescriptor file(::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (!file.valid()) return AppError::io(system_error(errno));
  // Allocates the blocks, as writing them would, without writing them.
  const int allocated = ::posix_fallocate(file.get(), 0, kStartWriteBytes);
  file.close();
  std::error_code ignored;
  std::filesystem::remove(probe, ignored);
  if (allocated != 0) return AppError::io(system_error(allocated));
  return {};
}

}  // namespace talmo::db
