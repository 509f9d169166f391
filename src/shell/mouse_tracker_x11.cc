#include "shell/mouse_tracker_x11.h"

#include <QGuiApplication>

// Xlib after Qt: its macros (None, Bool, Status) would break Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace talmo::shell {

struct X11MotionSource::Connection {
  struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
  };
  std::unique_ptr<Display, CloseDisplay> display;
  int xi_opcode = 0;
};

std::unique_ptr<X11MotionSource> X11MotionSource::open() {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) return nullptr;
  auto connection = std::make_unique<Connection>();
  connection->display.reset(XOpenDisplay(nullptr));
  Display* display = connection->display.get();
  if (display == nullptr) return nullptr;
  int first_event = 0;
  int first_error = 0;
  if (!XQueryExtension(display, "XInputExtension", &connection->xi_opcode, &first_event,
                       &first_error)) {
    return nullptr;
  }
  int major = 2;
  int minor = 2;
  if (XIQueryVersion(display, &major, &minor) != Success) return nullptr;
  return std::unique_ptr<X11MotionSource>(new X11MotionSource(std::move(connection)));
}

X11MotionSource::X11MotionSource(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)),
      notifier_(ConnectionNumber(connection_->display.get()), QSocketNotifier::Read) {
  connect(&notifier_, &QSocketNotifier::activated, this, &X11MotionSource::drain);
}

X11MotionSource::~X11MotionSource() = default;

void X11MotionSource::arm() {
  if (armed_) return;
  armed_ = true;
  select_raw_motion(true);
  drain();  // events Xlib already buffered do not wake the socket notifier
}

void X11MotionSource::select_raw_motion(bool on) {
  Display* display = connection_->display.get();
  unsigned char bits[XIMaskLen(XI_RawMotion)] = {};
  if (on) XISetMask(bits, XI_RawMotion);
  XIEventMask mask{XIAllDevices, static_cast<int>(sizeof bits), bits};
  XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
  XFlush(display);
}

void X11MotionSource::drain() {
  Display* display = connection_->display.get();
  bool motion = false;
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    XGenericEventCookie& cookie = event.xcookie;
    if (cookie.type != GenericEvent || cookie.extension != connection_->xi_opcode) continue;
    if (XGetEventData(display, &cookie)) {
      motion = motion || cookie.evtype == XI_RawMotion;
      XFreeEventData(display, &cookie);
    }
  }
  if (!motion || !armed_) return;
  armed_ = false;
  select_raw_motion(false);
  emit moved();
}

}  // namespace talmo::shell
