#include "shell/x11_input_region.h"

#include <QGuiApplication>
#include <QWindow>

// Xlib after Qt: its macros (None, Bool, Status) would break Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include "shell/x11_connection.h"

namespace talmo::shell {

namespace {

Display* display_of(const QWidget& window) {
  return window.windowHandle() == nullptr ? nullptr : x11_display();
}

}  // namespace

bool set_x11_input_passthrough(QWidget& window, bool through) {
  Display* display = display_of(window);
  if (display == nullptr) return false;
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

bool set_x11_input_rect(QWidget& window, const QRect& native) {
  Display* display = display_of(window);
  if (display == nullptr) return false;
  XRectangle taken{static_cast<short>(native.x()), static_cast<short>(native.y()),
                   static_cast<unsigned short>(native.width()),
                   static_cast<unsigned short>(native.height())};
  XShapeCombineRectangles(display, static_cast<::Window>(window.winId()), ShapeInput, 0, 0, &taken,
                          1, ShapeSet, Unsorted);
  XFlush(display);
  return true;
}

bool set_x11_bounding_shape(QWidget& window, const std::optional<std::vector<QRect>>& rects) {
  Display* display = display_of(window);
  if (display == nullptr) return false;
  const auto native = static_cast<::Window>(window.winId());
  if (!rects) {
    XShapeCombineMask(display, native, ShapeBounding, 0, 0, 0, ShapeSet);
  } else {
    std::vector<XRectangle> shown;
    shown.reserve(rects->size());
    for (const QRect& rect : *rects) {
      shown.push_back({static_cast<short>(rect.x()), static_cast<short>(rect.y()),
                       static_cast<unsigned short>(rect.width()),
                       static_cast<unsigned short>(rect.height())});
    }
    XShapeCombineRectangles(display, native, ShapeBounding, 0, 0, shown.data(),
                            static_cast<int>(shown.size()), ShapeSet, Unsorted);
  }
  XFlush(display);
  return true;
}

}  // namespace talmo::shell
