/*
 * Reads a file in chunks until end of file, separating a path that does not exist from a failure;
 * the descriptor closes itself on each return.
 */
#include "files/read_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "files/file_descriptor.h"
#include "files/system_error.h"

namespace talmo::files {

Result<std::optional<std::string>> read_file_if_exists(const std::filesystem::path& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) {
    if (errno == ENOENT || errno == ENOTDIR) return std::optional<std::string>();
    return last_system_error();
  }
  std::string content;
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    if (count == 0) return std::optional<std::string>(std::move(content));
    if (count < 0) {
      // A signal interrupted the read before any byte arrived, so it is simply repeated.
      if (errno == EINTR) continue;
      return last_system_error();
    }
    // Appending by count keeps NUL bytes and handles short reads.
    content.append(buffer, static_cast<std::size_t>(count));
  }
}

}  // namespace talmo::files
