#include "shell/x11_platform.h"

#include <QByteArray>
#include <QtGlobal>

#include "logging/logging.h"

namespace talmo::shell {
namespace {

constexpr char kVariable[] = "QT_QPA_PLATFORM";
constexpr std::string_view kX11 = "xcb";
constexpr char kGlIntegration[] = "QT_XCB_GL_INTEGRATION";

std::string read(const char* name) { return qgetenv(name).toStdString(); }

}  // namespace

PlatformChoice choose_platform(std::string_view asked, std::string_view display,
                               std::string_view wayland_display) {
  PlatformChoice choice;
  const bool wayland = asked.find("wayland") != std::string_view::npos;
  choice.platform = asked.empty() || wayland ? std::string(kX11) : std::string(asked);
  if (wayland) choice.overrode = std::string(asked);
  if (choice.platform != kX11 || !display.empty()) return choice;
  choice.failure =
      wayland_display.empty()
          ? "no X server: DISPLAY is not set; start the program inside a desktop session"
          : "no X server in this Wayland session: turn Xwayland on in the desktop's settings (on "
            "Debian, install the xwayland package) and start the program again; it runs through "
            "Xwayland";
  return choice;
}

std::optional<std::string> apply_x11_platform() {
  const PlatformChoice choice =
      choose_platform(read(kVariable), read("DISPLAY"), read("WAYLAND_DISPLAY"));
  if (choice.failure) return choice.failure;
  qputenv(kVariable, QByteArray::fromStdString(choice.platform));
  // Nothing draws through OpenGL (the views compose in software), yet the web engine makes a
  // shared GL context at start: without GLX that costs nothing instead of loading the driver
  // (100-170 ms of the UI thread, before any page could load). A user's own choice stays.
  if (qEnvironmentVariableIsEmpty(kGlIntegration)) qputenv(kGlIntegration, "none");
  if (choice.overrode) {
    logging::logger("talmo_lib::desktop")
        ->info(
            "{}={} asked for: the program runs through Xwayland, as a Wayland client could "
            "neither place its windows nor read the pointer",
            kVariable, *choice.overrode);
  }
  return std::nullopt;
}

}  // namespace talmo::shell
