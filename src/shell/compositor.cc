#include "shell/compositor.h"

#include <QGuiApplication>
#include <memory>
#include <string>

// Xlib after Qt: its macros (None, Bool, Status) would break Qt's headers.
#include <X11/Xlib.h>

namespace talmo::shell {

bool compositor_running() {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) return false;
  struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
  };
  const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
  if (!display) return false;
  // A compositing manager owns this selection on its screen (EWMH).
  const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display.get()));
  const Atom selection = XInternAtom(display.get(), name.c_str(), False);
  return XGetSelectionOwner(display.get(), selection) != None;
}

}  // namespace talmo::shell
