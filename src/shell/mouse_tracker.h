// MouseTracker: broadcasts "app://global-mouse" in the overlay's coordinates whenever the global
// cursor moved by half a logical unit, at most once per 33 ms while it moves. On X11 it wakes
// only on pointer motion (XInput 2 raw motion): the first motion after a pause starts a 33 ms
// wait, then the cursor is read once and the next motion is awaited; a pointer that stands still
// costs nothing. Elsewhere it polls the cursor every 33 ms. The cursor can only be read through
// the toolkit on the UI thread, so everything lives there. UI thread only.
#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

#include "desktop/mouse_tracker_state.h"
#include "host/app_handle.h"
#include "shell/mouse_tracker_x11.h"

namespace talmo::shell {

class MouseTracker final : public QObject {
  Q_OBJECT

 public:
  MouseTracker(host::AppHandle& app, const desktop::DesktopGeometry& geometry);

  // The cached geometry changed: the cursor is placed in the new overlay from now, and sent again.
  void follow_geometry();

 private:
  void tick();

  host::AppHandle& app_;
  desktop::MouseTrackerState state_;
  QTimer timer_;
  std::unique_ptr<X11MotionSource> motion_;
};

}  // namespace talmo::shell
