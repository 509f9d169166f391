// MouseTracker: samples the global cursor every 33 ms and broadcasts "app://global-mouse" in the
// overlay's coordinates whenever it moved by half a logical unit. The cursor can only be read
// through the toolkit on the UI thread, so the timer lives there; a tick is one cursor read and
// two comparisons. UI thread only.
#pragma once

#include <QObject>
#include <QTimer>

#include "desktop/mouse_tracker_state.h"
#include "host/app_handle.h"

namespace talmo::shell {

class MouseTracker final : public QObject {
  Q_OBJECT

 public:
  MouseTracker(host::AppHandle& app, const desktop::DesktopGeometry& geometry);

 private:
  void tick();

  host::AppHandle& app_;
  desktop::MouseTrackerState state_;
  QTimer timer_;
};

}  // namespace talmo::shell
