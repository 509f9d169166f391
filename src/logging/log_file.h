// Where the log file lives and what the day's file is called. Pure functions.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "time/clock.h"

namespace talmo::logging {

// HOME/Library/Application Support/<identifier>/logs, or nothing when HOME is unset, empty or
// relative (a relative folder would land in the working folder).
std::optional<std::filesystem::path> log_folder(const char* home, std::string_view identifier);

// "talmo.log." followed by the UTC date of `now`, e.g. "talmo.log.2025-03-07".
std::string log_file_name(TimePoint now);

}  // namespace talmo::logging
