/*
 * Replaces files by writing a temporary one, syncing it and renaming it over the target. Both
 * public entry points differ only in how they obtain the temporary file, then share
 * write_and_rename, which removes it on failure.
 */
#include "files/replace_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/file_descriptor.h"
#include "files/system_error.h"

namespace talmo::files {

Status write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return last_system_error();
    }
    // A write may take only part of the bytes, so the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

namespace {

// Owns the descriptor, so an early return still closes it. The sync must precede the rename, or a
// crash could leave the new name on incomplete content.
Status write_durably(FileDescriptor file, std::string_view bytes) {
  if (Status written = write_all(file.get(), bytes); !written) return written;
  if (::fsync(file.get()) != 0) return last_system_error();
  if (file.close() != 0) return last_system_error();
  return {};
}

Status write_and_rename(FileDescriptor file, const std::string& temporary,
                        const std::filesystem::path& path, std::string_view bytes) {
  Status result = write_durably(std::move(file), bytes);
  if (result && ::rename(temporary.c_str(), path.c_str()) != 0) result = last_system_error();
  // The error is already stored in result, so unlink changing errno does no harm.
  if (!result) ::unlink(temporary.c_str());
  return result;
}

}  // namespace

Status replace_file(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
  std::string temporary = path.string() + ".tmp-XXXXXX";
  // mkostemp overwrites the X characters in place, so afterwards temporary holds the real name.
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!file.valid()) return last_system_error();
  if (::fchmod(file.get(), mode) != 0) {
    ::unlink(temporary.c_str());
    return last_system_error();
  }
  return write_and_rename(std::move(file), temporary, path, bytes);
}

Status replace_file_through(const std::filesystem::path& temporary,
                            const std::filesystem::path& path, std::string_view bytes) {
  FileDescriptor file(
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!file.valid()) return last_system_error();
  return write_and_rename(std::move(file), temporary.string(), path, bytes);
}

}  // namespace talmo::files
