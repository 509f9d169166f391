// The window platform the program runs on: X11 always, through Xwayland on a Wayland desktop. As a
// Wayland client it could neither place its windows nor read the pointer, and some desktops ask
// every Qt program for Wayland (QT_QPA_PLATFORM=wayland).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talmo::shell {

struct PlatformChoice {
  std::string platform;                 // for QT_QPA_PLATFORM
  std::optional<std::string> overrode;  // the Wayland platform asked for and not taken
  std::optional<std::string> failure;   // why the program cannot start, and what to do
};

// The platform for the one `asked` (QT_QPA_PLATFORM, empty: none), "xcb" in place of none or of
// Wayland (a list like "wayland;xcb" counts as Wayland), any other kept (tests ask for
// "offscreen"). X11 without an X server (`display` empty) fails, saying what to do: on a Wayland
// desktop (`wayland_display` set) that is to turn Xwayland on. Pure.
PlatformChoice choose_platform(std::string_view asked, std::string_view display,
                               std::string_view wayland_display);

// Applies choose_platform to the environment before the application object exists, with X11's
// OpenGL integration off unless the user chose one; the failure, if any, is returned (nothing
// set) and a Wayland platform not taken is logged.
std::optional<std::string> apply_x11_platform();

}  // namespace talmo::shell
