#include "shell/compositor.h"

#include <QGuiApplication>
#include <QTimer>
#include <string>

#include "logging/logging.h"

// Xlib after Qt: its macros (None, Bool, Status) would break Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace talmo::shell {

struct Compositor::Connection {
  struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
  };
  std::unique_ptr<Display, CloseDisplay> display;
  Atom selection = 0;

  bool owned() const { return XGetSelectionOwner(display.get(), selection) != None; }
};

namespace {

// XFixes answers only a client that has told which version it speaks.
bool has_xfixes(Display* display) {
  int first_event = 0;
  int first_error = 0;
  int major = 5;
  int minor = 0;
  return XFixesQueryExtension(display, &first_event, &first_error) &&
         XFixesQueryVersion(display, &major, &minor) != 0;
}

}  // namespace

Compositor::Compositor() {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) return;
  auto connection = std::make_unique<Connection>();
  connection->display.reset(XOpenDisplay(nullptr));
  Display* display = connection->display.get();
  if (display == nullptr) return;
  const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
  connection->selection = XInternAtom(display, name.c_str(), False);
  const bool watched = has_xfixes(display);
  if (watched) {
    XFixesSelectSelectionInput(display, DefaultRootWindow(display), connection->selection,
                               XFixesSetSelectionOwnerNotifyMask |
                                   XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
  }
  // Read after selecting, so that no change falls between the answer and the watch.
  running_ = connection->owned();
  connection_ = std::move(connection);
  if (!watched) {
    logging::logger("talmo_lib::desktop")
        ->warn("no XFixes: a compositor that starts or stops later is not followed");
    return;
  }
  notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &Compositor::drain);
  drain();  // events Xlib already buffered do not wake the socket notifier
}

Compositor::~Compositor() = default;

void Compositor::drain() {
  Display* display = connection_->display.get();
  // An event only says that the owner changed: the owner is read once all are taken, and again
  // for events that came in with its answer, of which the socket would not tell.
  while (XPending(display) > 0) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
    }
    follow(connection_->owned());
  }
}

void Compositor::follow(bool running) {
  if (running == running_) return;
  running_ = running;
  if (log_.changed(running) && !report_armed_) {
    report_armed_ = true;
    QTimer::singleShot(desktop::kCompositorLogWindow, this, [this] {
      report_armed_ = false;
      log_.report_held_back(running_);
    });
  }
  emit changed(running);
}

}  // namespace talmo::shell
