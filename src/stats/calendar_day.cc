/*
 * Turns fixed-width day text into a calendar day, checking the shape, then the digits, then the
 * date itself.
 */
#include "stats/calendar_day.h"

#include <charconv>

namespace talmo::stats {
namespace {

bool all_digits(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Expects digits only, at most four here, so the value cannot overflow.
int digits_value(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::optional<std::chrono::sys_days> parse_day(std::string_view text) {
  // The length test comes first, which keeps the indexing and substr calls in bounds.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const std::string_view year = text.substr(0, 4);
  const std::string_view month = text.substr(5, 2);
  const std::string_view day = text.substr(8, 2);
  // from_chars alone would accept "-123" as a year and read "1x" as 1.
  if (!all_digits(year) || !all_digits(month) || !all_digits(day)) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(digits_value(year)),
                                         std::chrono::month(digits_value(month)),
                                         std::chrono::day(digits_value(day))};
  // Refuses days such as 2026-02-30.
  if (!date.ok()) return std::nullopt;
  return std::chrono::sys_days(date);
}

}  // namespace talmo::stats
