#include "shell/x11_input_region.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>

// Xlib after Qt: its macros (None, Bool, Status) would break Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include "shell/x11_connection.h"
#include "shell/x11_stacking.h"
#include "shell/xcb_reply.h"

namespace talmo::shell {

namespace {

Display* display_of(const QWidget& window) {
  return window.windowHandle() == nullptr ? nullptr : x11_display();
}

XRectangle x_rectangle(const QRect& rect) {
  return {static_cast<short>(rect.x()), static_cast<short>(rect.y()),
          static_cast<unsigned short>(rect.width()), static_cast<unsigned short>(rect.height())};
}

// A window manager copies a window's shape onto the frame it put around it only once told of the
// change; until then, where the window was just cut away, the frame shows its own background,
// black around a window with an alpha channel. The frame is cut first: it never shows more than
// the window, and grows when the window manager copies the shape.
void cut_frame_to(Display* display, ::Window window, std::vector<XRectangle>& shown) {
  xcb_connection_t* const connection = x11_connection();
  const xcb_window_t frame = x11_top_level_of(connection, static_cast<xcb_window_t>(window));
  if (frame == XCB_WINDOW_NONE || frame == window) return;
  const XcbReply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, window, frame, 0, 0), nullptr));
  if (!origin) return;
  XShapeCombineRectangles(display, frame, ShapeBounding, origin->dst_x, origin->dst_y, shown.data(),
                          static_cast<int>(shown.size()), ShapeIntersect, Unsorted);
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
  XRectangle taken = x_rectangle(native);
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
    for (const QRect& rect : *rects) shown.push_back(x_rectangle(rect));
    cut_frame_to(display, native, shown);
    XShapeCombineRectangles(display, native, ShapeBounding, 0, 0, shown.data(),
                            static_cast<int>(shown.size()), ShapeSet, Unsorted);
  }
  XFlush(display);
  return true;
}

}  // namespace talmo::shell
