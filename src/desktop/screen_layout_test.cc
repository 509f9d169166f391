/*
 * Checks that the pixel conversions agree with each other over a table of monitor arrangements.
 * Each arrangement goes through compute_desktop_geometry, and the result is used to place first
 * the overlay and then a pet, following the path from page units to native pixels to toolkit
 * pixels and back. Further tests take the cursor conversion, the toolkit's screen sizes and the
 * layouts without screens or without a primary one by one. The expected numbers are written out by
 * hand in the table, so a change to the choice of host screen or to rounding shows up as a
 * different number.
 */
#include "desktop/screen_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "desktop/geometry.h"
#include "desktop/mouse_tracker_state.h"

namespace talmo::desktop {
namespace {

// The record's fields in order, so a failure reads as numbers.
std::vector<double> fields(const DesktopGeometry& g) {
  return {g.origin_x,         g.origin_y,         g.width,         g.height,        g.scale_factor,
          g.primary_offset_x, g.primary_offset_y, g.primary_width, g.primary_height};
}

// Sends the table's screens through to_monitor, so the geometry comes from the same function the
// program uses. A failed computation is recorded and a default record returned, which lets the
// caller go on to its own comparisons.
DesktopGeometry geometry_of(const ScreenLayout& layout) {
  std::vector<host::Monitor> monitors;
  std::optional<host::Monitor> primary;
  for (const LayoutScreen& screen : layout) {
    monitors.push_back(to_monitor(screen));
    // A copy of the monitor just added, so its rectangle matches that list entry exactly.
    if (screen.primary) primary = monitors.back();
  }
  const Result<DesktopGeometry> geometry = compute_desktop_geometry({monitors, primary});
  EXPECT_TRUE(geometry.ok());
  return geometry.ok() ? *geometry : DesktopGeometry{};
}

// Right and bottom edges are exclusive, as in the conversions under test.
bool inside(const ScreenRect& rect, PhysicalPoint point) {
  return point.x >= rect.x && point.y >= rect.y && point.x < rect.x + rect.width &&
         point.y < rect.y + rect.height;
}

// Monitors in native pixels as X reports them, each with the toolkit's factor for it.
struct Layout {
  const char* name;
  ScreenLayout screens;
  // origin x, y; size; scale; primary offset x, y; primary size
  DesktopGeometry geometry;
  ScreenRect overlay_toolkit;  // what the overlay asks the toolkit for
};

// Worked through for the third row: the box is 4480x1440 native, at factor 2 giving 2240x720, and
// the primary starts 1920 / 2 = 960 into it. The box's centre, x = 2239, lies on the second
// screen, whose corner is 1920, so the toolkit is asked for x = 1920 + (0 - 1920) / 2 = 960
// although the native box starts at 0.
const Layout kLayouts[] = {
    {"1x: primary left, 1280x1024 right",
     {{{0, 0, 1920, 1080}, 1.0, true}, {{1920, 0, 1280, 1024}, 1.0, false}},
     {0, 0, 3200, 1080, 1.0, 0, 0, 1920, 1080, 0},
     {0, 0, 3200, 1080}},
    {"2x: primary left, 1280x1024 right",
     {{{0, 0, 1920, 1080}, 2.0, true}, {{1920, 0, 1280, 1024}, 2.0, false}},
     {0, 0, 1600, 540, 2.0, 0, 0, 960, 540, 0},
     {0, 0, 1600, 540}},
    {"2x: primary right of a 1920x1080 at the origin",
     {{{0, 0, 1920, 1080}, 2.0, false}, {{1920, 0, 2560, 1440}, 2.0, true}},
     {0, 0, 2240, 720, 2.0, 960, 0, 1280, 720, 0},
     {960, 0, 2240, 720}},
    {"2x: primary right, the other screen left of the origin",
     {{{-1280, 0, 1280, 1024}, 2.0, false}, {{0, 0, 1920, 1080}, 2.0, true}},
     {-640, 0, 1600, 540, 2.0, 640, 0, 960, 540, 0},
     {-640, 0, 1600, 540}},
    {"2x: primary above a 1920x1080",
     {{{0, 0, 1920, 1080}, 2.0, true}, {{0, 1080, 1920, 1080}, 2.0, false}},
     {0, 0, 960, 1080, 2.0, 0, 0, 960, 540, 0},
     {0, 0, 960, 1080}},
    {"1.5x: primary below a 1280x1024",
     {{{0, 0, 1920, 1080}, 1.5, true}, {{0, -1024, 1280, 1024}, 1.5, false}},
     {0, -683, 1280, 1403, 1.5, 0, 683, 1280, 720, 0},
     {0, -683, 1280, 1403}},
    {"2x: primary resized to 1280x720, a gap before the screen right of it",
     {{{0, 0, 1280, 720}, 2.0, true}, {{1920, 0, 2560, 1440}, 2.0, false}},
     {0, 0, 2240, 720, 2.0, 0, 0, 640, 360, 0},
     {960, 0, 2240, 720}},
    {"per screen: 2x left, 1x primary right",
     {{{0, 0, 1920, 1080}, 2.0, false}, {{1920, 0, 2560, 1440}, 1.0, true}},
     {0, 0, 4480, 1440, 1.0, 1920, 0, 2560, 1440, 0},
     {0, 0, 4480, 1440}},
    {"per screen: 1x left, 2x primary right",
     {{{0, 0, 1920, 1080}, 1.0, false}, {{1920, 0, 2560, 1440}, 2.0, true}},
     {0, 0, 2240, 720, 2.0, 960, 0, 1280, 720, 0},
     {960, 0, 2240, 720}},
    {"per screen: 2x primary left of a 1x 1920x1080",
     {{{0, 0, 3840, 2160}, 2.0, true}, {{3840, 0, 1920, 1080}, 1.0, false}},
     {0, 0, 2880, 1080, 2.0, 0, 0, 1920, 1080, 0},
     {0, 0, 2880, 1080}},
    {"per screen: 2x primary between two 1x screens",
     {{{1920, 0, 3840, 2160}, 2.0, true},
      {{0, 0, 1920, 1080}, 1.0, false},
      {{5760, 0, 1920, 1080}, 1.0, false}},
     {0, 0, 3840, 1080, 2.0, 960, 0, 1920, 1080, 0},
     {960, 0, 3840, 1080}},
    // The overlay is drawn at the factor of the screen holding the desktop's centre, whatever the
    // primary's: the page's units must be that screen's.
    {"per screen: 1x primary left of a larger 2x screen",
     {{{0, 0, 1920, 1080}, 1.0, true}, {{1920, 0, 3840, 2160}, 2.0, false}},
     {0, 0, 2880, 1080, 2.0, 0, 0, 960, 540, 0},
     {960, 0, 2880, 1080}},
};

TEST(ScreenLayout, EveryLayoutGivesTheDesktopAndTheOverlayPlaceThatCoverIt) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    const DesktopGeometry geometry = geometry_of(layout.screens);
    EXPECT_EQ(fields(geometry), fields(layout.geometry));

    // Placed through the core's own conversion, the overlay covers the native box exactly.
    const ScreenRect native =
        overlay_to_native(0, 0, geometry.width, geometry.height, overlay_transform(geometry));
    const ScreenRect box = native_box(layout.screens);
    for (const auto& [got, wanted] : {std::pair{native.x, box.x},
                                      {native.y, box.y},
                                      {native.width, box.width},
                                      {native.height, box.height}}) {
      // One pixel is allowed for the whole-number geometry. In the 1.5x row the top edge -1024 /
      // 1.5 is recorded as -683, and -683 * 1.5 = -1024.5 rounds to -1025.
      EXPECT_LE(std::abs(got - wanted), 1) << "native " << native.x << "," << native.y << " "
                                           << native.width << "x" << native.height;
    }
    const ScreenRect toolkit = toolkit_rect(layout.screens, native);
    EXPECT_EQ(toolkit, layout.overlay_toolkit);

    // The toolkit finds the centre of that rectangle on the screen it was converted by, so it
    // converts it back to the same place, drawn at the desktop's factor.
    const LayoutScreen* host = host_screen(layout.screens, native);
    ASSERT_NE(host, nullptr);
    // The rule that ties the two sides together: the page's units are right only if the overlay is
    // drawn at the factor they were computed with.
    EXPECT_EQ(host->factor, geometry.scale_factor);
    const ScreenRect area = toolkit_area(*host);
    // Uses width - 1, the same whole-pixel centre by which host_screen chooses. In the row with a
    // gap it is 960 + 1119 = 2079, on the screen that starts at 1920.
    const PhysicalPoint centre{toolkit.x + (toolkit.width - 1) / 2,
                               toolkit.y + (toolkit.height - 1) / 2};
    EXPECT_TRUE(inside(area, centre));
    EXPECT_EQ(to_native(*host, toolkit), native);
  }
}

TEST(ScreenLayout, APlaceOnTheOverlayIsWhereXShowsItAndWhereTheCursorReadsIt) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    const DesktopGeometry geometry = geometry_of(layout.screens);
    const OverlayTransform transform = overlay_transform(geometry);
    // A 120-unit pet near the primary's top-left and bottom-right corners, as the page puts it.
    const double near_corners[][2] = {
        {geometry.primary_offset_x + 10, geometry.primary_offset_y + 10},
        {geometry.primary_offset_x + geometry.primary_width - 130,
         geometry.primary_offset_y + geometry.primary_height - 130}};
    // Dereferenced without a check, so each row of the table must have a primary screen.
    const LayoutScreen& primary = *std::find_if(layout.screens.begin(), layout.screens.end(),
                                                [](const LayoutScreen& s) { return s.primary; });
    for (const auto& [x, y] : near_corners) {
      const ScreenRect pet = overlay_to_native(x, y, 120, 120, transform);
      EXPECT_TRUE(inside(primary.native, {pet.x, pet.y})) << x << ", " << y;
      // The last pixel covered is at x + width - 1; x + width is already outside.
      EXPECT_TRUE(inside(primary.native, {pet.x + pet.width - 1, pet.y + pet.height - 1}))
          << x << ", " << y;
      // The pet's own window, asked of the toolkit, stands there on X.
      const LayoutScreen* host = host_screen(layout.screens, pet);
      ASSERT_NE(host, nullptr);
      // Compares addresses, not values: host_screen returns a pointer into the very vector that
      // primary refers to.
      EXPECT_EQ(host, &primary);
      EXPECT_EQ(to_native(*host, toolkit_rect(layout.screens, pet)), pet);

      // The cursor on the pet, as the toolkit reports it, reads as the pet's place on the page.
      const ScreenRect cursor = to_toolkit(*host, {pet.x, pet.y, 0, 0});
      const PhysicalPoint read = toolkit_to_native(layout.screens, cursor.x, cursor.y);
      const GlobalMousePayload on_page = cursor_to_overlay(read, transform);
      // Half a unit leaves room for the rounding to whole native and toolkit pixels on the way.
      EXPECT_NEAR(on_page.x, x, 0.5);
      EXPECT_NEAR(on_page.y, y, 0.5);
    }
  }
}

TEST(ScreenLayout, CursorOnEachScreenIsConvertedByThatScreen) {
  const ScreenLayout layout = {{{0, 0, 1920, 1080}, 1.0, false},
                               {{1920, 0, 2560, 1440}, 2.0, true}};
  struct Row {
    const char* name;
    double x, y;  // as the toolkit reports the cursor
    PhysicalPoint native;
  };
  // The second screen covers x from 1920 to 3199 and y from 0 to 719 in toolkit pixels. The last
  // row lies outside both screens and is extended from the primary's corner: 1920 + (4000 - 1920)
  // * 2 = 6080 and 900 * 2 = 1800.
  const Row rows[] = {
      {"on the 1x screen", 1000, 500, {1000, 500}},
      {"at the 2x screen's corner", 1920, 0, {1920, 0}},
      {"inside the 2x screen", 2020, 50, {2120, 100}},
      {"off every screen: by the primary", 4000, 900, {6080, 1800}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(toolkit_to_native(layout, row.x, row.y), row.native);
  }
}

TEST(ScreenLayout, ToolkitScreenKeepsTheCornerAndScalesTheSize) {
  EXPECT_EQ(from_toolkit({1920, 0, 640, 512}, 2.0, false).native,
            (ScreenRect{1920, 0, 1280, 1024}));
  // Both sizes land on a half, 853 * 1.5 = 1279.5 and 683 * 1.5 = 1024.5, and round up to 1280 and
  // 1025. Dividing these by 1.5 gives 853.3 and 683.3, so toolkit_area returns the reported size
  // below.
  const LayoutScreen screen = from_toolkit({1920, -30, 853, 683}, 1.5, true);
  EXPECT_EQ(screen.native, (ScreenRect{1920, -30, 1280, 1025}));
  EXPECT_EQ(screen.factor, 1.5);
  EXPECT_TRUE(screen.primary);
  EXPECT_EQ(from_toolkit({0, 0, 1920, 1080}, 0.0, false).native.width, 1920)
      << "an unusable ratio counts as 1";
  EXPECT_EQ(toolkit_area(screen), (ScreenRect{1920, -30, 853, 683}));
}

TEST(ScreenLayout, EmptyLayoutAndNoPrimary) {
  EXPECT_EQ(host_screen({}, {0, 0, 10, 10}), nullptr);
  EXPECT_EQ(toolkit_rect({}, {5, 6, 7, 8}), (ScreenRect{5, 6, 7, 8}));
  // The only screen has factor 2 but is not flagged primary, so the desktop's factor stays 1.
  EXPECT_EQ(desktop_factor({{{0, 0, 3840, 2160}, 2.0, false}}), 1.0);
  EXPECT_EQ(toolkit_to_native({}, 3, 4), (PhysicalPoint{3, 4}));
}

}  // namespace
}  // namespace talmo::desktop
