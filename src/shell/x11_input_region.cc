#include "shell/x11_input_region.h"

#include <QGuiApplication>
#include <QWindow>

// Xlib after Qt: its macros (None, Bool, Status) would break Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace talmo::shell {

bool set_x11_input_passthrough(QWidget& window, bool through) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || window.windowHandle() == nullptr) return false;
  Display* display = x11->display();
  const auto native = static_cast<::Window>(window.winId());
  if (through) {
    XShapeCombineRectangles(display, native, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
  } else {
    // No mask gives the window back its default input region, which follows later resizes.
    XShapeCombineMask(display, native, ShapeInput, 0, 0, 0, ShapeSet);
  }
  XFlush(display);
  return true;
}

}  // namespace talmo::shell
