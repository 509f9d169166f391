/*
 * Converts between TimePoint and text or Unix milliseconds by epoch arithmetic alone. Writing goes
 * through utc_fields, which splits a time into date and clock time for the format functions to
 * join. Reading is a single left-to-right pass in parse_stored_time: the helpers digits and expect
 * share one position and move it only when they succeed, and the first mismatch ends the parse
 * with nothing.
 */
#include "time/format.h"

#include <cctype>
#include <charconv>

#include <fmt/format.h>

namespace talmo {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The years a TimePoint (nanoseconds since 1970 in 64 bits) holds whole: 1677-09-21 to 2262-04-11.
constexpr int kFirstYear = 1678;
constexpr int kLastYear = 2261;

// The UTC calendar date and clock time of `t`, worked out from the epoch alone: fmt's and the C
// library's time-point formatting go through the local zone.
struct UtcFields {
  std::chrono::year_month_day date;
  std::chrono::hh_mm_ss<milliseconds> time;
};

UtcFields utc_fields(TimePoint t) {
  // Rounds down, not toward zero, so times before 1970 keep a non-negative clock time: -1 ms falls
  // on day -1 with 86399999 ms left, which is 1969-12-31 23:59:59.999.
  const auto ms = std::chrono::floor<milliseconds>(t);
  const auto day = std::chrono::floor<std::chrono::days>(ms);
  return {std::chrono::year_month_day(day), std::chrono::hh_mm_ss<milliseconds>(ms - day)};
}

std::string format_date(const std::chrono::year_month_day& date) {
  return fmt::format("{:04d}-{:02d}-{:02d}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

std::string format_seconds(const UtcFields& fields) {
  return fmt::format("{}T{:02d}:{:02d}:{:02d}", format_date(fields.date),
                     fields.time.hours().count(), fields.time.minutes().count(),
                     fields.time.seconds().count());
}

// Reads exactly `width` digits at `pos`; advances it.
std::optional<int> digits(std::string_view text, size_t& pos, size_t width) {
  if (pos + width > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = 0; i < width; ++i) {
    const char c = text[pos + i];
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  pos += width;
  return value;
}

bool expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::string format_timestamp(TimePoint t) { return format_seconds(utc_fields(t)) + 'Z'; }

std::string format_timestamp_millis(TimePoint t) {
  const UtcFields fields = utc_fields(t);
  return fmt::format("{}.{:03d}Z", format_seconds(fields), fields.time.subseconds().count());
}

std::string format_day(TimePoint t) { return format_date(utc_fields(t).date); }

std::int64_t to_unix_millis(TimePoint t) {
  // Cuts toward zero, unlike the floor in utc_fields: half a millisecond before the epoch gives 0
  // here but prints as 23:59:59.999.
  return duration_cast<milliseconds>(t.time_since_epoch()).count();
}

TimePoint from_unix_millis(std::int64_t ms) { return TimePoint(milliseconds(ms)); }

std::optional<TimePoint> parse_stored_time(std::string_view text) {
  size_t pos = 0;
  const auto year = digits(text, pos, 4);
  // The year is checked before any time is computed, because a date outside these years could
  // overflow the 64-bit nanosecond count.
  if (!year || *year < kFirstYear || *year > kLastYear || !expect(text, pos, '-')) {
    return std::nullopt;
  }
  const auto month = digits(text, pos, 2);
  if (!month || !expect(text, pos, '-')) return std::nullopt;
  const auto day = digits(text, pos, 2);
  if (!day || pos >= text.size()) return std::nullopt;
  const char separator = text[pos++];
  const bool rfc3339 = separator == 'T' || separator == 't';
  if (!rfc3339 && separator != ' ') return std::nullopt;
  const auto hour = digits(text, pos, 2);
  if (!hour || !expect(text, pos, ':')) return std::nullopt;
  const auto minute = digits(text, pos, 2);
  if (!minute || !expect(text, pos, ':')) return std::nullopt;
  const auto second = digits(text, pos, 2);
  if (!second) return std::nullopt;

  const std::chrono::year_month_day date{std::chrono::year(*year),
                                         std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  // ok() refuses days the month lacks, such as 30 February. Second 60 is let through for leap
  // seconds and simply added, so 23:59:60 becomes 00:00:00 of the next day.
  if (!date.ok() || *hour > 23 || *minute > 59 || *second > 60) return std::nullopt;
  TimePoint result = std::chrono::sys_days(date) + std::chrono::hours(*hour) +
                     std::chrono::minutes(*minute) + seconds(*second);

  // The form with a space ends here: it takes no fraction and no zone, so a trailing Z is refused.
  if (!rfc3339) return pos == text.size() ? std::optional(result) : std::nullopt;

  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    const size_t start = pos;
    std::int64_t nanos = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
      // Digits after the ninth are read but dropped, which keeps the value below one second in
      // nanoseconds however long the fraction is.
      if (pos - start < 9) nanos = nanos * 10 + (text[pos] - '0');
      ++pos;
    }
    if (pos == start) return std::nullopt;
    // Scales a short fraction up to nanoseconds: ".123" gives 123, then six more tens make
    // 123000000.
    for (size_t n = pos - start; n < 9; ++n) nanos *= 10;
    result += duration_cast<TimePoint::duration>(std::chrono::nanoseconds(nanos));
  }
  if (pos >= text.size()) return std::nullopt;
  if (text[pos] == 'Z' || text[pos] == 'z')
    return pos + 1 == text.size() ? std::optional(result) : std::nullopt;
  const char sign = text[pos++];
  if (sign != '+' && sign != '-') return std::nullopt;
  const auto off_hour = digits(text, pos, 2);
  if (!off_hour || !expect(text, pos, ':')) return std::nullopt;
  const auto off_minute = digits(text, pos, 2);
  if (!off_minute || pos != text.size()) return std::nullopt;
  const auto offset = std::chrono::hours(*off_hour) + std::chrono::minutes(*off_minute);
  // The text holds local time, which is UTC plus the offset, so a positive offset is subtracted:
  // 07:00:00+07:00 is 00:00:00 UTC.
  return sign == '+' ? result - offset : result + offset;
}

}  // namespace talmo
