/*
 * Opens a 900 x 620 window in areas of different sizes and compares the exact rectangle, then adds
 * the frame back and checks that the result lies in the area. The containment check has its own
 * test, one edge at a time.
 */
#include "desktop/window_fit.h"

#include <gtest/gtest.h>

namespace talmo::desktop {
namespace {

TEST(WindowFit, OpensWhollyInsideTheAvailableArea) {
  const FrameMargins no_frame{};
  // Left, top, right, bottom: 2 across and 25 down in all.
  const FrameMargins titled{1, 24, 1, 1};
  struct Row {
    const char* name;
    FrameMargins frame;
    ScreenRect area;
    ScreenRect expected;
  };
  // For 1024x600 with the titled frame, the height is cut to 600 - 25 = 575, and x is (1024 - 900
  // - 2) / 2 + 1 = 62.
  const Row rows[] = {
      {"room to spare: the wanted size, centred",
       no_frame,
       {0, 0, 1920, 1080},
       {510, 230, 900, 620}},
      {"centred with its frame", titled, {0, 0, 1920, 1080}, {510, 241, 900, 620}},
      {"1024x600: cut to the height left by the title bar",
       titled,
       {0, 0, 1024, 600},
       {62, 24, 900, 575}},
      {"1080 high at 200 %: 540 units", titled, {0, 0, 960, 540}, {30, 24, 900, 515}},
      {"a panel at the top keeps the window below it",
       titled,
       {0, 32, 1024, 568},
       {62, 56, 900, 543}},
      {"a screen right of the origin", no_frame, {1920, 0, 1280, 1024}, {2110, 202, 900, 620}},
      {"a screen narrower than the window", no_frame, {0, 0, 800, 1280}, {0, 330, 800, 620}},
      {"an area smaller than the frame", titled, {10, 10, 1, 1}, {11, 34, 1, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ScreenRect window = fit_window(900, 620, row.frame, row.area);
    EXPECT_EQ(window, row.expected);
    const ScreenRect framed{window.x - row.frame.left, window.y - row.frame.top,
                            window.width + row.frame.left + row.frame.right,
                            window.height + row.frame.top + row.frame.bottom};
    // The titled frame takes 2 x 25 and the window at least 1 x 1, so a smaller area cannot hold
    // both.
    if (row.area.width > 2 && row.area.height > 25) EXPECT_TRUE(lies_inside(framed, row.area));
  }
}

TEST(WindowFit, InsideMeansEveryEdgeWithin) {
  const ScreenRect area{0, 0, 1024, 600};
  EXPECT_TRUE(lies_inside({0, 0, 1024, 600}, area));
  EXPECT_FALSE(lies_inside({62, -10, 900, 620}, area)) << "title bar above the screen";
  EXPECT_FALSE(lies_inside({62, 10, 900, 600}, area)) << "bottom cut";
  EXPECT_FALSE(lies_inside({935, 100, 900, 400}, area)) << "all but 89 px to the right";
}

}  // namespace
}  // namespace talmo::desktop
