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

namespace {

constexpr std::chrono::milliseconds kCheapFrame{16};

// What the surface's next timers must answer at once: its new size (the page's layout and where
// presses land follow it) or the user's input.
bool wants_prompt_frame(QEvent::Type type) {
  switch (type) {
    case QEvent::Resize:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != surface_) return false;
  if (wants_prompt_frame(event->type())) prompt_ = true;
  if (event->type() != QEvent::Timer) return false;
  // A held timer comes again in a few milliseconds.
  if (!prompt_ && clock_() < rest_until_) return true;
  prompt_ = false;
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
  // Frames that fit in the engine's 60 Hz keep its pace, with the event loop's turns between
  // them; holding them would slow the page's animation frames, which its handling of the pointer
  // waits for.
  if (period_busy_ < kCheapFrame) return;
  // Measured from the period's start, not from now: repaints of the window's own while a frame
  // is held lengthen the rest only by what they cost, and cannot hold frames for ever.
  rest_until_ = period_start_ + 2 * period_busy_;
}

}  // namespace talmo::shell
