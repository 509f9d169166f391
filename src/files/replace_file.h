// Replacing a file's content all at once. Stateless; safe from any thread, but two writers of
// the same path race and the last rename wins.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

#include "error/result.h"

namespace talmo::files {

// Writes `bytes` into a new temporary file beside `path`, flushes it to disk and renames it over
// `path`, so a reader (or a crash) sees either the old content or the whole new one. The folder
// must exist. The file gets `mode` (by default readable and writable by its owner only).
// Returns success once the rename is done; gives Io with the system's text when any step fails,
// in which case `path` is unchanged and the temporary file is removed.
Status replace_file(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0600);

// Writes all of `bytes` to `fd`. Gives Io with the system's text when a write fails.
Status write_all(int fd, std::string_view bytes);

// The same through the caller's own temporary file name `temporary` (created or truncated, never
// through a link), which must lie in `path`'s folder; it is removed when any step fails.
Status replace_file_through(const std::filesystem::path& temporary,
                            const std::filesystem::path& path, std::string_view bytes);

}  // namespace talmo::files
