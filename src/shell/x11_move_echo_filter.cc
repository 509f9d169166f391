#include "shell/x11_move_echo_filter.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <algorithm>

namespace talmo::shell {

X11MoveEchoFilter::X11MoveEchoFilter(std::uint32_t window) : window_(window) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

X11MoveEchoFilter::~X11MoveEchoFilter() {
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

void X11MoveEchoFilter::expect(const desktop::ScreenRect& native) {
  if (std::ranges::find(expected_, native) != expected_.end()) return;
  expected_[next_] = native;
  next_ = (next_ + 1) % expected_.size();
}

bool X11MoveEchoFilter::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // A report sent by another client (the high bit) is not the server's own.
  if (event->response_type != XCB_CONFIGURE_NOTIFY) return false;
  const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
  if (configure->window != window_ || configure->event != window_) return false;
  const desktop::ScreenRect reported{configure->x, configure->y, configure->width,
                                     configure->height};
  const auto known = std::ranges::find(expected_, reported);
  if (known == expected_.end()) return false;
  // Each place is echoed once: a later report of it is a move the program did not make, such as
  // the window put back where it stood.
  *known = desktop::ScreenRect{};
  return true;
}

}  // namespace talmo::shell
