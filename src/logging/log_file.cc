/*
 * Builds the log folder's path and the day file's name from the arguments alone.
 */
#include "logging/log_file.h"

#include "time/format.h"

namespace talmo::logging {

std::optional<std::filesystem::path> log_folder(const char* home, std::string_view identifier) {
  // An empty path is not absolute, so this also refuses an empty home.
  if (home == nullptr || !std::filesystem::path(home).is_absolute()) return std::nullopt;
  return std::filesystem::path(home) / "Library" / "Application Support" / std::string(identifier) /
         "logs";
}

std::string log_file_name(TimePoint now) { return "talmo.log." + format_day(now); }

}  // namespace talmo::logging
