#include "shell/mouse_tracker.h"

#include <QCursor>
#include <QGuiApplication>

#include "desktop/geometry_cache.h"
#include "shell/toolkit_screens.h"

namespace talmo::shell {
namespace {

// The cursor in native pixels: the toolkit gives it scaled about the corner of the screen it is on.
std::optional<desktop::PhysicalPoint> read_cursor() {
  if (QGuiApplication::primaryScreen() == nullptr) return std::nullopt;
  const QPoint point = QCursor::pos();
  return desktop::toolkit_to_native(screen_layout(), point.x(), point.y());
}

}  // namespace

MouseTracker::MouseTracker(host::AppHandle& app, const desktop::DesktopGeometry& geometry)
    : app_(app),
      state_(desktop::overlay_transform(geometry), &desktop::read_desktop_geometry),
      motion_(X11MotionSource::open()) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(static_cast<int>(desktop::kMouseTrackerInterval.count()));
  connect(&timer_, &QTimer::timeout, this, &MouseTracker::tick);
  if (motion_) {
    timer_.setSingleShot(true);
    connect(motion_.get(), &X11MotionSource::moved, &timer_, qOverload<>(&QTimer::start));
    connect(&timer_, &QTimer::timeout, motion_.get(), &X11MotionSource::arm);
    motion_->arm();
  } else {
    timer_.start();
  }
  tick();  // the first tick comes at once
}

void MouseTracker::follow_geometry() {
  state_.reread_geometry();
  tick();
}

void MouseTracker::tick() {
  if (const auto payload = state_.tick(read_cursor())) {
    app_.emit_event(desktop::kGlobalMouseEvent, to_json(*payload));
  }
}

}  // namespace talmo::shell
