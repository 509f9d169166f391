#include "desktop/mouse_tracker_state.h"

#include <gtest/gtest.h>

#include <limits>

namespace talmo::desktop {
namespace {

TEST(CursorToOverlay, DividesByTheScaleAndSubtractsTheOrigin) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    const char* name;
    PhysicalPoint cursor;
    OverlayTransform transform;
    GlobalMousePayload expected;
  };
  const Row rows[] = {
      {"1.5x, not rounded", {1000, 500}, {0, 0, 1.5}, {1000 / 1.5, 500 / 1.5}},
      {"left edge of a monitor left of the primary", {-1920, 0}, {-1920, 0, 1.0}, {0, 0}},
      {"primary's corner with a monitor on the left", {0, 0}, {-1920, 0, 1.0}, {1920, 0}},
      {"monitor above", {10, -1440}, {-320, -1440, 1.0}, {330, 0}},
      {"scale 0 is taken as 1", {100, 50}, {0, 0, 0.0}, {100, 50}},
      {"scale below 0.01 is taken as 1", {100, 50}, {0, 0, 0.005}, {100, 50}},
      {"scale not a number is taken as 1", {100, 50}, {10, 10, kNaN}, {90, 40}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(cursor_to_overlay(row.cursor, row.transform), row.expected);
  }
}

TEST(GlobalMousePayload, SerializesXThenY) {
  EXPECT_EQ(to_json(GlobalMousePayload{666.5, -2}).dump(), R"({"x":666.5,"y":-2.0})");
}

TEST(MouseTrackerState, SendsTheFirstPositionAndThenOnlyMovesOfHalfAUnit) {
  MouseTrackerState tracker({0, 0, 10.0}, [] { return DesktopGeometry(); });
  struct Step {
    const char* name;
    std::optional<PhysicalPoint> cursor;
    std::optional<GlobalMousePayload> sent;
  };
  const Step steps[] = {
      {"failed read sends nothing", std::nullopt, std::nullopt},
      {"first position is sent even at rest", PhysicalPoint{100, 100}, GlobalMousePayload{10, 10}},
      {"resting cursor", PhysicalPoint{100, 100}, std::nullopt},
      {"0.4 on both axes", PhysicalPoint{104, 104}, std::nullopt},
      {"0.5 on x alone", PhysicalPoint{105, 100}, GlobalMousePayload{10.5, 10}},
      {"0.4 from the last sent position", PhysicalPoint{109, 100}, std::nullopt},
      {"0.5 back on y alone", PhysicalPoint{105, 95}, GlobalMousePayload{10.5, 9.5}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_EQ(tracker.tick(step.cursor), step.sent);
  }
}

class MouseTrackerStateTest : public ::testing::Test {
 protected:
  DesktopGeometry cached_;  // what the periodic re-read finds
  int rereads_ = 0;
  MouseTrackerState tracker_{{0, 0, 1.0}, [this] {
                               ++rereads_;
                               return cached_;
                             }};
};

TEST_F(MouseTrackerStateTest, RereadsTheCachedGeometryEvery150Ticks) {
  cached_.origin_x = -1920;
  const PhysicalPoint cursor{0, 0};
  EXPECT_EQ(tracker_.tick(cursor), (GlobalMousePayload{0, 0}));
  for (std::uint32_t tick = 2; tick < MouseTrackerState::kGeometryRereadTicks; ++tick) {
    EXPECT_EQ(tracker_.tick(cursor), std::nullopt);
  }
  EXPECT_EQ(rereads_, 0);
  EXPECT_EQ(tracker_.tick(std::nullopt), std::nullopt);  // tick 150: re-read even without a cursor
  EXPECT_EQ(rereads_, 1);
  EXPECT_EQ(tracker_.tick(cursor), (GlobalMousePayload{1920, 0}));
}

}  // namespace
}  // namespace talmo::desktop
