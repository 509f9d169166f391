/*
 * Checks which saved positions are sent back to the pet, and the exact text of the payload.
 */
#include "desktop/position_restore.h"

#include <gtest/gtest.h>

namespace talmo::desktop {
namespace {

TEST(PositionRestore, SendsOnlyPositionsInsideTheDesktop) {
  const DesktopGeometry full_hd;  // 1920 x 1080
  struct Row {
    const char* name;
    std::int64_t x;
    std::int64_t y;
    bool sent;
  };
  // Pairs the last accepted pixel with the first refused one: 1919 passes and 1920 fails, because
  // the far edges are exclusive.
  const Row rows[] = {
      {"inside", 100, 100, true},
      {"top-left corner", 0, 0, true},
      {"last pixel", 1919, 1079, true},
      {"right edge", 1920, 500, false},
      {"bottom edge", 500, 1080, false},
      {"left of the box", -5, 10, false},
      {"above the box", 10, -1, false},
      {"far beyond any double precision trouble", INT64_MAX, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto payload = position_restore_payload(row.x, row.y, full_hd);
    EXPECT_EQ(payload.has_value(), row.sent);
    if (payload) {
      EXPECT_EQ(*payload, (PositionRestorePayload{row.x, row.y}));
    }
  }
}

TEST(PositionRestore, PayloadIsIntegerXThenY) {
  // Comparing the dumped text fixes the key order and the integer form, so 100.0 would fail.
  EXPECT_EQ(to_json(PositionRestorePayload{100, 100}).dump(), R"({"x":100,"y":100})");
}

}  // namespace
}  // namespace talmo::desktop
