/*
 * Watches the application's native events and runs a callback when the given X window is unmapped,
 * from construction to destruction.
 */
#include "shell/x11_unmap_watch.h"

#include <xcb/xcb.h>

#include <QCoreApplication>

namespace talmo::shell {

X11UnmapWatch::X11UnmapWatch(std::uint32_t window, std::function<void()> unmapped)
    : window_(window), unmapped_(std::move(unmapped)) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

X11UnmapWatch::~X11UnmapWatch() {
  // The watch may outlive the application object, and then there is nothing to remove it from.
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

bool X11UnmapWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_UNMAP_NOTIFY) return false;
  const auto* unmap = static_cast<const xcb_unmap_notify_event_t*>(message);
  // An unmap can also be reported through the parent, with `event` naming the parent; requiring
  // both fields to match ignores that copy.
  if (unmap->window == window_ && unmap->event == window_) unmapped_();
  return false;  // the toolkit still learns the window is not shown until it comes back
}

}  // namespace talmo::shell
