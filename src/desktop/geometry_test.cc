#include "desktop/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "desktop/geometry_cache.h"
#include "desktop/probe_lines.h"
#include "desktop/screen_size.h"

namespace talmo::desktop {
namespace {

using host::Monitor;
using Monitors = std::vector<Monitor>;
using Primary = std::optional<Monitor>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

MonitorReport report(Monitors monitors, Primary primary) {
  return {std::move(monitors), std::move(primary)};
}

MonitorReport report_without_primary_query(Monitors monitors) {
  return {std::move(monitors), AppError::window("primary query failed")};
}

TEST(DesktopGeometry, ComputesTheBoxAndThePrimaryInsideIt) {
  const Monitor full_hd{0, 0, 1920, 1080, 1.0};
  const Monitor qhd_150{0, 0, 2560, 1440, 1.5};
  struct Row {
    const char* name;
    MonitorReport input;
    // origin x, y; size; scale; primary offset x, y; primary size
    DesktopGeometry expected;
  };
  const Row rows[] = {
      {"one full-HD monitor",
       report({full_hd}, full_hd),
       {0, 0, 1920, 1080, 1.0, 0, 0, 1920, 1080, 0}},
      {"second monitor right of a 1.5x primary, divided by the primary's scale",
       report({qhd_150, {2560, 0, 1920, 1080, 1.0}}, qhd_150),
       {0, 0, 2987, 960, 1.5, 0, 0, 1707, 960, 0}},
      {"second monitor left of the primary",
       report({full_hd, {-1920, 0, 1920, 1080, 1.0}}, full_hd),
       {-1920, 0, 3840, 1080, 1.0, 1920, 0, 1920, 1080, 0}},
      {"larger monitor above the primary, shifted left",
       report({full_hd, {-320, -1440, 2560, 1440, 1.0}}, full_hd),
       {-320, -1440, 2560, 2520, 1.0, 320, 1440, 1920, 1080, 0}},
      {"2x primary beside a 1x monitor",
       report({{0, 0, 3840, 2160, 2.0}, {3840, 0, 1920, 1080, 1.0}},
              Monitor{0, 0, 3840, 2160, 2.0}),
       {0, 0, 2880, 1080, 2.0, 0, 0, 1920, 1080, 0}},
      {"halves round away from zero on both sides of the origin",
       report({{0, 0, 100, 100, 2.0}, {-3, 0, 3, 100, 1.0}}, Monitor{0, 0, 100, 100, 2.0}),
       {-2, 0, 52, 50, 2.0, 2, 0, 50, 50, 0}},
      {"primary query failed: scale 1, primary is the whole box",
       report_without_primary_query({qhd_150, {2560, 0, 1920, 1080, 1.0}}),
       {0, 0, 4480, 1440, 1.0, 0, 0, 4480, 1440, 0}},
      {"no primary reported",
       report({full_hd, {1920, 0, 1920, 1080, 1.0}}, Primary()),
       {0, 0, 3840, 1080, 1.0, 0, 0, 3840, 1080, 0}},
      {"primary scale not a number is taken as 1",
       report({{0, 0, 1920, 1080, kNaN}}, Monitor{0, 0, 1920, 1080, kNaN}),
       {0, 0, 1920, 1080, 1.0, 0, 0, 1920, 1080, 0}},
      {"primary scale 0 is taken as 1",
       report({{-100, 0, 1920, 1080, 0.0}}, Monitor{-100, 0, 1920, 1080, 0.0}),
       {-100, 0, 1920, 1080, 1.0, 0, 0, 1920, 1080, 0}},
      {"a monitor set 32000 px away is left out",
       report({full_hd, {32000, 32000, 100, 100, 1.0}}, full_hd),
       {0, 0, 1920, 1080, 1.0, 0, 0, 1920, 1080, 0}},
      {"three 4K monitors side by side are covered, one far below them is not",
       report({{0, 0, 3840, 2160, 1.0},
               {3840, 0, 3840, 2160, 1.0},
               {-3840, 0, 3840, 2160, 1.0},
               {0, 9000, 1920, 1080, 1.0}},
              Monitor{0, 0, 3840, 2160, 1.0}),
       {-3840, 0, 11520, 2160, 1.0, 3840, 0, 3840, 2160, 0}},
      {"without a primary the first listed stays, the far one goes",
       report({{-40000, 0, 1920, 1080, 1.0}, full_hd}, Primary()),
       {-40000, 0, 1920, 1080, 1.0, 0, 0, 1920, 1080, 0}},
      {"no monitors listed: the primary alone at its own scale",
       report({}, Monitor{500, 500, 1920, 1080, 1.25}),
       {0, 0, 1536, 864, 1.25, 0, 0, 1536, 864, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Result<DesktopGeometry> geometry = compute_desktop_geometry(row.input);
    ASSERT_TRUE(geometry.ok()) << geometry.error().message();
    EXPECT_EQ(*geometry, row.expected);
  }
}

TEST(DesktopGeometry, ReportsWhyNoGeometryCanBeComputed) {
  struct Row {
    const char* name;
    MonitorReport input;
    const char* message;
  };
  const Row rows[] = {
      {"monitor list query failed",
       {AppError::window("no display"), Primary()},
       "Window error: no display"},
      {"no monitors and the primary query failed",
       {Monitors(), AppError::window("primary query failed")},
       "Window error: primary query failed"},
      {"no monitors and no primary", report({}, Primary()),
       "Monitor not found for window: overlay"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Result<DesktopGeometry> geometry = compute_desktop_geometry(row.input);
    ASSERT_FALSE(geometry.ok());
    EXPECT_EQ(geometry.error().message(), row.message);
  }
}

TEST(GeometryCache, HoldsTheDefaultsUntilTheFirstStore) {
  GeometryCache cache;
  EXPECT_EQ(to_json(screen_size(cache.read())).dump(),
            R"({"width":1920,"height":1080,"menu_bar_height":28,"primary_offset_x":0,)"
            R"("primary_offset_y":0,"primary_width":1920,"primary_height":1080})");

  const Monitor primary{0, 0, 1920, 1080, 1.0};
  cache.store(*compute_desktop_geometry(report({primary, {-1920, 0, 1920, 1080, 1.0}}, primary)));
  EXPECT_EQ(to_json(screen_size(cache.read())).dump(),
            R"({"width":3840,"height":1080,"menu_bar_height":0,"primary_offset_x":1920,)"
            R"("primary_offset_y":0,"primary_width":1920,"primary_height":1080})");
}

TEST(GeometryCache, ProcessCacheChangesOnlyOnASuccessfulRefresh) {
  init_desktop_geometry();
  const DesktopGeometry before = read_desktop_geometry();
  EXPECT_FALSE(refresh_desktop_geometry(report({}, Primary())).ok());
  EXPECT_EQ(read_desktop_geometry(), before);

  const Monitor primary{0, 0, 2560, 1440, 2.0};
  const Result<DesktopGeometry> refreshed = refresh_desktop_geometry(report({primary}, primary));
  ASSERT_TRUE(refreshed.ok());
  EXPECT_EQ(read_desktop_geometry(), *refreshed);
  EXPECT_EQ(read_desktop_geometry().width, 1280);
}

TEST(ScreenSize, SaturatesEveryField) {
  const double kInf = std::numeric_limits<double>::infinity();
  struct Row {
    const char* name;
    double value;
    std::uint32_t expected;
  };
  const Row rows[] = {
      {"whole", 1707, 1707},     {"fraction dropped", 959.9, 959},  {"negative", -3, 0},
      {"not a number", kNaN, 0}, {"above range", 5e9, 4294967295u}, {"infinite", kInf, 4294967295u},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const DesktopGeometry geometry{0,         0,         row.value, row.value, 1.0,
                                   row.value, row.value, row.value, row.value, 7};
    const ScreenSize size = screen_size(geometry);
    EXPECT_EQ(size, (ScreenSize{row.expected, row.expected, 7, row.expected, row.expected,
                                row.expected, row.expected}));
  }
}

TEST(ProbeLines, GeometryLineMarksTheDefaultSizeAndSaturates) {
  struct Row {
    const char* name;
    DesktopGeometry geometry;
    const char* line;
  };
  const Row rows[] = {
      {"a real 1920x1080 desktop still carries the marker",
       {},
       "[PROBE] geometry: 1920x1080 (FALLBACK?) origin=(0,0)"},
      {"two monitors",
       {-1920, 0, 3840, 1080, 1.0, 1920, 0, 1920, 1080, 0},
       "[PROBE] geometry: 3840x1080 origin=(-1920,0)"},
      {"undefined and out-of-range values",
       {kNaN, -3e10, -5, 1080.7, 1.0, 0, 0, 0, 0, 0},
       "[PROBE] geometry: 0x1080 origin=(0,-2147483648)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(geometry_probe_line(row.geometry), row.line);
  }
}

TEST(ProbeLines, WindowDiagnosticTexts) {
  EXPECT_EQ(configure_overlay_probe_line(2, false),
            "[PROBE] configure_overlay_window: monitor_count=2 visible_before=false");
  EXPECT_EQ(configure_overlay_done_probe_line(true),
            "[PROBE] configure_overlay_window done: visible_after=true");
  EXPECT_EQ(window_probe_line(3000, 0, false, true),
            "[PROBE] T+3000ms: monitors=0 overlay_visible=false settings_visible=true");
}

}  // namespace
}  // namespace talmo::desktop
