#include "shell/mouse_tracker.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "desktop/geometry_cache.h"

namespace talmo::shell {
namespace {

// The cursor in physical pixels of the virtual desktop.
std::optional<desktop::PhysicalPoint> read_cursor() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return std::nullopt;
  const QPoint logical = QCursor::pos(screen);
  const double ratio = screen->devicePixelRatio();
  return desktop::PhysicalPoint{static_cast<std::int32_t>(std::lround(logical.x() * ratio)),
                                static_cast<std::int32_t>(std::lround(logical.y() * ratio))};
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

void MouseTracker::tick() {
  if (const auto payload = state_.tick(read_cursor())) {
    app_.emit_event(desktop::kGlobalMouseEvent, to_json(*payload));
  }
}

}  // namespace talmo::shell
