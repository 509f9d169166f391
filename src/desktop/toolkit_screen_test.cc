/*
 * Checks the conversion to physical pixels mainly by what is computed from it. Screen lists go
 * through to_monitor into compute_desktop_geometry, and the resulting desktop is compared with the
 * expected numbers. Cursor points go through to_physical and cursor_to_overlay, using a transform
 * made from the same screens, so both paths have to agree on where a screen lies.
 */
#include "desktop/toolkit_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "desktop/geometry.h"
#include "desktop/mouse_tracker_state.h"

namespace talmo::desktop {
namespace {

// Two or three screens as the toolkit reports them (corner in physical pixels, size divided by
// the pixel ratio), the primary one first.
struct Layout {
  const char* name;
  std::vector<ToolkitScreen> screens;
  // origin x, y; size; scale; primary offset x, y; primary size
  DesktopGeometry expected;
};

// The record's fields in order, so a failure reads as numbers.
std::vector<double> fields(const DesktopGeometry& g) {
  // menu_bar_height is not in the list, so the layouts do not check it.
  return {g.origin_x,         g.origin_y,         g.width,         g.height,        g.scale_factor,
          g.primary_offset_x, g.primary_offset_y, g.primary_width, g.primary_height};
}

// Takes the first screen as the primary one, so the list must not be empty: front() of an empty
// vector is undefined.
DesktopGeometry geometry_of(const std::vector<ToolkitScreen>& screens) {
  std::vector<host::Monitor> monitors;
  for (const ToolkitScreen& screen : screens) monitors.push_back(to_monitor(screen));
  const Result<DesktopGeometry> geometry =
      compute_desktop_geometry({monitors, std::optional(monitors.front())});
  // ASSERT needs a void function, so a failure is recorded here and the default geometry is
  // returned for the caller to compare.
  EXPECT_TRUE(geometry.ok());
  return geometry.ok() ? *geometry : DesktopGeometry{};
}

TEST(ToolkitScreen, LayoutsGiveTheDesktopTheyCover) {
  // The desktop is the box around the screens in physical pixels, divided by the primary's ratio.
  // At 1.5x with the second screen on the right, 853 * 1.5 rounds to 1280, the box is 1920 + 1280
  // = 3200 wide, and 3200 / 1.5 gives 2133. Beside a 1x primary, the 2x screen counts with its
  // physical size: 1920 + 3840 = 5760.
  const Layout layouts[] = {
      {"1x: primary left, 1280x1024 right",
       {{0, 0, 1920, 1080, 1.0}, {1920, 0, 1280, 1024, 1.0}},
       {0, 0, 3200, 1080, 1.0, 0, 0, 1920, 1080, 0}},
      {"2x: primary left, 1280x1024 right",
       {{0, 0, 960, 540, 2.0}, {1920, 0, 640, 512, 2.0}},
       {0, 0, 1600, 540, 2.0, 0, 0, 960, 540, 0}},
      {"2x: primary right of a 1280x1024 at the origin",
       {{1280, 0, 960, 540, 2.0}, {0, 0, 640, 512, 2.0}},
       {0, 0, 1600, 540, 2.0, 640, 0, 960, 540, 0}},
      {"2x: primary right, the other screen left of the origin",
       {{0, 0, 960, 540, 2.0}, {-1280, 0, 640, 512, 2.0}},
       {-640, 0, 1600, 540, 2.0, 640, 0, 960, 540, 0}},
      {"1.5x: primary left, 1280x1024 right",
       {{0, 0, 1280, 720, 1.5}, {1920, 0, 853, 683, 1.5}},
       {0, 0, 2133, 720, 1.5, 0, 0, 1280, 720, 0}},
      {"1.5x: primary below a 1280x1024",
       {{0, 0, 1280, 720, 1.5}, {0, -1024, 853, 683, 1.5}},
       {0, -683, 1280, 1403, 1.5, 0, 683, 1280, 720, 0}},
      {"2x: primary above a 1920x1080",
       {{0, 0, 960, 540, 2.0}, {0, 1080, 960, 540, 2.0}},
       {0, 0, 960, 1080, 2.0, 0, 0, 960, 540, 0}},
      {"1x primary, a 4K screen at 2x right of it",
       {{0, 0, 1920, 1080, 1.0}, {1920, 0, 1920, 1080, 2.0}},
       {0, 0, 5760, 2160, 1.0, 0, 0, 1920, 1080, 0}},
      {"2x primary between two 1x screens",
       {{1920, 0, 1920, 1080, 2.0}, {0, 0, 1920, 1080, 1.0}, {5760, 0, 1920, 1080, 1.0}},
       {0, 0, 3840, 1080, 2.0, 960, 0, 1920, 1080, 0}},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    EXPECT_EQ(fields(geometry_of(layout.screens)), fields(layout.expected));
  }
}

TEST(ToolkitScreen, MonitorKeepsTheCornerAndScalesTheSize) {
  EXPECT_EQ(to_monitor({1920, 0, 640, 512, 2.0}).x, 1920);
  // 853 * 1.5 = 1279.5 and 683 * 1.5 = 1024.5 both round up, and the negative corner passes
  // through unscaled.
  const host::Monitor monitor = to_monitor({1920, -30, 853, 683, 1.5});
  EXPECT_EQ((std::vector{monitor.x, monitor.y}), (std::vector{1920, -30}));
  EXPECT_EQ((std::vector{monitor.width, monitor.height}), (std::vector{1280u, 1025u}));
  EXPECT_EQ(monitor.scale_factor, 1.5);
  EXPECT_EQ(to_monitor({0, 0, 1920, 1080, 0.0}).width, 1920u) << "an unusable ratio counts as 1";
}

TEST(ToolkitScreen, CursorOnEachScreenLandsWhereTheOverlayShowsThatScreen) {
  const std::vector<ToolkitScreen> screens = {{0, 0, 960, 540, 2.0}, {1920, 0, 640, 512, 2.0}};
  const OverlayTransform transform = overlay_transform(geometry_of(screens));
  struct Row {
    const char* name;
    ToolkitScreen screen;
    double x, y;  // as the toolkit reports the cursor on that screen
    PhysicalPoint physical;
    GlobalMousePayload overlay;
  };
  // The last row goes from 2020 to 1920 + 100 * 2 = 2120, then to 2120 / 2 = 1060 on the overlay;
  // scaling the whole coordinate would have given 4040.
  const Row rows[] = {
      {"on the primary", screens[0], 480, 270, {960, 540}, {480, 270}},
      {"at the right-hand screen's corner", screens[1], 1920, 0, {1920, 0}, {960, 0}},
      {"inside the right-hand screen", screens[1], 2020, 50, {2120, 100}, {1060, 50}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const PhysicalPoint physical = to_physical(row.screen, row.x, row.y);
    EXPECT_EQ(physical, row.physical);
    EXPECT_EQ(cursor_to_overlay(physical, transform), row.overlay);
  }
}

}  // namespace
}  // namespace talmo::desktop
