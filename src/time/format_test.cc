/*
 * Checks that the time formats ignore the process's local zone and that parsing gives the exact
 * instant or nothing. One sample instant serves the writing tests, and a table of texts the
 * reading tests.
 */
#include "time/format.h"

#include <gtest/gtest.h>

#include "testing/scoped_time_zone.h"

namespace talmo {
namespace {

const TimePoint kSample = from_unix_millis(1741305600123);  // 2025-03-07T00:00:00.123Z

TEST(TimeFormat, WritesTheStoredFormsInUtcWhateverTheZone) {
  // A local-time slip would show here: in St. John's the sample is still the evening of 6 March.
  for (const char* zone : {"UTC", "Asia/Ho_Chi_Minh", "America/St_Johns", "Pacific/Kiritimati"}) {
    SCOPED_TRACE(zone);
    const testing::ScopedTimeZone scoped(zone);
    EXPECT_EQ(format_timestamp(kSample), "2025-03-07T00:00:00Z");
    EXPECT_EQ(format_timestamp_millis(kSample), "2025-03-07T00:00:00.123Z");
    EXPECT_EQ(format_day(kSample), "2025-03-07");
    // A negative time must round down into the previous day.
    EXPECT_EQ(format_timestamp_millis(from_unix_millis(-1)), "1969-12-31T23:59:59.999Z");
  }
  EXPECT_EQ(to_unix_millis(kSample), 1741305600123);
}

TEST(TimeFormat, ReadsStoredDates) {
  struct Row {
    const char* text;
    // Empty when the text must be refused.
    std::optional<std::int64_t> millis;
  };
  const Row rows[] = {
      {"2025-03-07T00:00:00Z", 1741305600000},
      {"2025-03-07T00:00:00.123Z", 1741305600123},
      {"2025-03-07T07:00:00+07:00", 1741305600000},
      {"2025-03-06T23:30:00-00:30", 1741305600000},
      {"2025-03-07 00:00:00", 1741305600000},
      {"2025-03-07", std::nullopt},
      {"2025-02-30T00:00:00Z", std::nullopt},
      {"2025-03-07T00:00:00", std::nullopt},
      {"2025-03-07 00:00:00Z", std::nullopt},
      {"", std::nullopt},
      // Only the years a TimePoint holds whole; others are refused, never wrapped.
      {"1678-01-01T00:00:00Z", -9214560000000},
      {"2261-12-31T23:59:59Z", 9214646399000},
      {"1677-12-31T23:59:59Z", std::nullopt},
      {"2262-01-01T00:00:00Z", std::nullopt},
      {"9999-12-31T00:00:00Z", std::nullopt},
      {"0000-01-01 00:00:00", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const auto parsed = parse_stored_time(row.text);
    // Must be an ASSERT: it ends the test on a mismatch, before an empty row.millis could be
    // dereferenced below.
    ASSERT_EQ(parsed.has_value(), row.millis.has_value());
    if (parsed) {
      EXPECT_EQ(to_unix_millis(*parsed), *row.millis);
    }
  }
}

}  // namespace
}  // namespace talmo
