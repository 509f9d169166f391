// Compositor: whether a compositing manager runs on the desktop, followed as it comes and goes.
// Without one a translucent window shows black around its picture, so the pet cannot have a
// window of its own and the overlay must be cut to what it draws. A compositing manager owns the
// selection _NET_WM_CM_S<screen> (EWMH); XFixes tells of each new owner and of an owner's end over
// a connection of its own. X11 only: elsewhere none ever runs. UI thread only.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

#include "desktop/compositor_log.h"
#include "time/clock.h"

namespace talmo::shell {

class Compositor final : public QObject {
  Q_OBJECT

 public:
  // Reads whether one runs now and watches from then on.
  Compositor();
  ~Compositor() override;

  bool running() const { return running_; }

 signals:
  // Once per change, which is logged within the bound of desktop::CompositorLog.
  void changed(bool running);

 private:
  struct Connection;
  void drain();
  void follow(bool running);

  std::unique_ptr<Connection> connection_;     // none: not X11
  std::unique_ptr<QSocketNotifier> notifier_;  // none: no XFixes, the first answer stays
  bool running_ = false;
  SystemClock clock_;
  desktop::CompositorLog log_{clock_};
  bool report_armed_ = false;  // the changes held back are told once the log's window has passed
};

}  // namespace talmo::shell
