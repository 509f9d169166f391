// Reading a whole small file. Stateless; safe from any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "error/result.h"

namespace talmo::files {

// Returns the file's bytes, or nothing when the file or one of its folders does not exist.
// Gives Io with the system's text for any other failure (no permission, a folder, ...). Writes
// nothing.
Result<std::optional<std::string>> read_file_if_exists(const std::filesystem::path& path);

}  // namespace talmo::files
