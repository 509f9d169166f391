#include "shell/frame_pacer.h"

#include <QEvent>

namespace talmo::shell {

FramePacer::FramePacer(Clock clock) : clock_(std::move(clock)) {}

void FramePacer::pace(QObject* surface) {
  if (surface == surface_) return;
  if (surface_) surface_->removeEventFilter(this);
  surface_ = surface;
  if (surface_) surface_->installEventFilter(this);
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != surface_ || event->type() != QEvent::Timer) return false;
  if (clock_() < rest_until_) return true;  // the timer comes again in a few milliseconds
  // Delivered here, so that the render it starts is timed.
  timed([&] { return watched->event(event); });
  return true;
}

void FramePacer::spent(std::chrono::steady_clock::time_point started) {
  if (started >= rest_until_) {
    period_start_ = started;
    period_busy_ = {};
  }
  period_busy_ += clock_() - started;
  // Measured from the period's start, not from now: repaints of the window's own while a frame
  // is held lengthen the rest only by what they cost, and cannot hold frames for ever.
  rest_until_ = period_start_ + 2 * period_busy_;
}

}  // namespace talmo::shell
