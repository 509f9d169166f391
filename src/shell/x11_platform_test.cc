/*
 * Runs choose_platform() over a table of environment values, passed as plain strings, so the real
 * environment is neither read nor changed. Each row checks the platform chosen, whether a Wayland
 * request was overridden and which failure, if any, is reported.
 */
#include "shell/x11_platform.h"

#include <gtest/gtest.h>

namespace talmo::shell {
namespace {

TEST(X11PlatformTest, ChoosesX11ThroughXwaylandAndSaysWhatToDoWithoutAnXServer) {
  const struct {
    const char* name;
    const char* asked;
    const char* display;
    const char* wayland_display;
    const char* platform;
    bool overrode;
    const char* failure_names;  // nullptr: no failure
  } rows[] = {
      {"none asked, X11 desktop", "", ":0", "", "xcb", false, nullptr},
      {"none asked, Wayland desktop with Xwayland", "", ":1", "wayland-0", "xcb", false, nullptr},
      {"Wayland asked", "wayland", ":1", "wayland-0", "xcb", true, nullptr},
      {"Wayland first in a list", "wayland;xcb", ":1", "wayland-0", "xcb", true, nullptr},
      {"Wayland over EGL", "wayland-egl", ":1", "wayland-0", "xcb", true, nullptr},
      {"X11 asked", "xcb", ":0", "", "xcb", false, nullptr},
      {"another platform kept", "offscreen", "", "", "offscreen", false, nullptr},
      {"Wayland desktop without Xwayland", "", "", "wayland-0", "xcb", false, "Xwayland"},
      {"Wayland asked, no Xwayland", "wayland", "", "wayland-0", "xcb", true, "Xwayland"},
      {"no desktop at all", "", "", "", "xcb", false, "DISPLAY"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const PlatformChoice choice = choose_platform(row.asked, row.display, row.wayland_display);
    EXPECT_EQ(choice.platform, row.platform);
    EXPECT_EQ(choice.overrode.has_value(), row.overrode);
    // Must be an ASSERT: the check below dereferences the failure, which has to be present by
    // then.
    ASSERT_EQ(choice.failure.has_value(), row.failure_names != nullptr);
    if (row.failure_names != nullptr) {
      // The fragment tells the two messages apart: only the one for a Wayland session contains
      // "Xwayland", and only the other contains "DISPLAY".
      EXPECT_NE(choice.failure->find(row.failure_names), std::string::npos) << *choice.failure;
    }
  }
}

}  // namespace
}  // namespace talmo::shell
