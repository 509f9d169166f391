// The stored and sent time formats, all UTC whatever the local zone is. Pure functions,
// thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "time/clock.h"

namespace talmo {

// "%Y-%m-%dT%H:%M:%SZ": database defaults and scheduling.
std::string format_timestamp(TimePoint t);
// "%Y-%m-%dT%H:%M:%S.mmmZ": sync events.
std::string format_timestamp_millis(TimePoint t);
// "%Y-%m-%d": calendar days.
std::string format_day(TimePoint t);
// Milliseconds since the epoch.
std::int64_t to_unix_millis(TimePoint t);
TimePoint from_unix_millis(std::int64_t ms);

// Reads a stored or received date: RFC 3339 (any offset, optional fraction) or else
// "%Y-%m-%d %H:%M:%S" (taken as UTC). Nothing when it is neither, or when its year is outside
// 1678-2261, the years a TimePoint holds.
std::optional<TimePoint> parse_stored_time(std::string_view text);

}  // namespace talmo
