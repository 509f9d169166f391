// Reading calendar days in the stored "%Y-%m-%d" form. Pure, thread-safe.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace talmo::stats {

// The day `text` names, when it is exactly "YYYY-MM-DD" and a real date; otherwise nothing.
std::optional<std::chrono::sys_days> parse_day(std::string_view text);

}  // namespace talmo::stats
