/*
 * Runs the overlay's start-up placement and the later screen changes against a fake app handle and
 * a fake window, with no real screens. A test registers the window, sets the monitors it reports,
 * calls one entry point and then compares the recorded window calls, the captured log and the
 * events sent. The geometry cache belongs to the process, not to the fixture, so a record stored
 * by one test can still be there in the next.
 */
#include "desktop/overlay.h"

#include <gtest/gtest.h>

#include <memory>

#include "desktop/geometry_cache.h"
#include "testing/fake_app_handle.h"
#include "testing/fake_window.h"
#include "testing/log_capture.h"

namespace talmo::desktop {
namespace {

using Calls = std::vector<std::string>;

class ConfigureOverlayTest : public ::testing::Test {
 protected:
  // The app and the test share the window, so monitors set after registration are what the code
  // under test reads.
  std::shared_ptr<testing::FakeWindow> add_overlay() {
    auto overlay = std::make_shared<testing::FakeWindow>();
    app_.add_window("overlay", overlay);
    return overlay;
  }

  testing::FakeAppHandle app_;
  testing::LogCapture log_{"talmo_lib::desktop"};
};

TEST_F(ConfigureOverlayTest, CoversTheMonitorsAndLetsClicksThrough) {
  const auto overlay = add_overlay();
  overlay->visible = true;
  // The left edge is -1920 and the right edge 1920, so the box is 3840 wide and the primary lies 0
  // - (-1920) = 1920 from its corner.
  overlay->monitors = {{0, 0, 1920, 1080, 1.0}, {-1920, 0, 1920, 1080, 1.0}};
  configure_overlay_window(app_);

  EXPECT_EQ(overlay->calls, (Calls{"size:3840x1080", "position:-1920,0", "ignore_cursor:on"}));
  EXPECT_EQ(read_desktop_geometry().primary_offset_x, 1920);
  EXPECT_EQ(log_.lines(),
            "info talmo_lib::desktop: [PROBE] configure_overlay_window: monitor_count=2 "
            "visible_before=true\n"
            "info talmo_lib::desktop: [PROBE] geometry: 3840x1080 origin=(-1920,0)\n"
            "info talmo_lib::desktop: [PROBE] configure_overlay_window done: visible_after=true\n");
}

TEST_F(ConfigureOverlayTest, WithoutMonitorsTheWindowStaysButIgnoresTheMouse) {
  const auto overlay = add_overlay();
  overlay->monitors = {};
  // Taken at run time because an earlier test may have filled the cache; a fixed expected record
  // would depend on the order of the tests.
  const DesktopGeometry before = read_desktop_geometry();
  configure_overlay_window(app_);

  EXPECT_EQ(overlay->calls, (Calls{"ignore_cursor:on"}));
  EXPECT_EQ(read_desktop_geometry(), before);
  EXPECT_NE(log_.lines().find("error talmo_lib::desktop: calculate desktop geometry: Monitor not "
                              "found for window: overlay\n"),
            std::string::npos)
      << log_.lines();
}

TEST_F(ConfigureOverlayTest, EveryRefusalIsLoggedAndTheNextStepStillRuns) {
  add_overlay()->refuse = true;
  configure_overlay_window(app_);
  // The fake's single 1920x1080 monitor is really read here, yet the line says FALLBACK, since
  // that mark goes by size alone.
  EXPECT_EQ(
      log_.lines(),
      "info talmo_lib::desktop: [PROBE] configure_overlay_window: monitor_count=1 "
      "visible_before=false\n"
      "info talmo_lib::desktop: [PROBE] geometry: 1920x1080 (FALLBACK?) origin=(0,0)\n"
      "error talmo_lib::desktop: resize overlay: refused\n"
      "error talmo_lib::desktop: reposition overlay: refused\n"
      "error talmo_lib::desktop: set_ignore_cursor_events: refused\n"
      "info talmo_lib::desktop: [PROBE] configure_overlay_window done: visible_after=false\n");
}

TEST_F(ConfigureOverlayTest, FollowsScreensThatChangeAndTellsThePages) {
  const auto overlay = add_overlay();
  overlay->monitors = {{0, 0, 1920, 1080, 1.0}, {-1920, 0, 1920, 1080, 1.0}};
  configure_overlay_window(app_);
  // Drops the start-up calls, so the next comparison also shows that a screen change does not
  // repeat ignore_cursor.
  overlay->calls.clear();

  overlay->monitors = {{0, 0, 1280, 720, 1.0}};  // the left one unplugged, the other made smaller
  follow_screen_change(app_);
  EXPECT_EQ(overlay->calls, (Calls{"size:1280x720", "position:0,0"}));
  EXPECT_EQ(read_desktop_geometry().width, 1280);
  ASSERT_EQ(app_.events().size(), 1u);
  EXPECT_EQ(app_.events()[0].first, "app://screen-changed");
  EXPECT_EQ(app_.events()[0].second, (Json{{"width", 1280},
                                           {"height", 720},
                                           {"menu_bar_height", 0},
                                           {"primary_offset_x", 0},
                                           {"primary_offset_y", 0},
                                           {"primary_width", 1280},
                                           {"primary_height", 720}}));

  // Losing the last monitor must leave both the event count and the cached 1280 from the previous
  // step.
  overlay->monitors = {};
  follow_screen_change(app_);
  EXPECT_EQ(app_.events().size(), 1u) << "no geometry, nothing sent";
  EXPECT_EQ(read_desktop_geometry().width, 1280);
}

TEST_F(ConfigureOverlayTest, MissingOverlayIsOnlyLogged) {
  configure_overlay_window(app_);
  EXPECT_EQ(log_.lines(), "error talmo_lib::desktop: overlay window not found\n");

  // The same missing window comes back to the caller as an error here, where
  // configure_overlay_window only logs it.
  const Result<DesktopGeometry> refreshed = refresh_desktop_geometry(app_);
  ASSERT_FALSE(refreshed.ok());
  EXPECT_EQ(refreshed.error().message(), "Window not found: overlay");
}

}  // namespace
}  // namespace talmo::desktop
