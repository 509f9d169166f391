/*
 * The first shape is applied at once. A later, different one is held while only its overlap with
 * shown_ is applied; frame_drawn() followed by frame_shown(), or the deadline, then applies it
 * whole.
 */
#include "shell/framed_shape.h"

#include <utility>

namespace talmo::shell {

FramedShape::FramedShape(Apply apply, std::chrono::milliseconds wait) : apply_(std::move(apply)) {
  deadline_.setSingleShot(true);
  deadline_.setInterval(wait);
  connect(&deadline_, &QTimer::timeout, this, &FramedShape::show_held);
}

void FramedShape::request(const QRegion& next) {
  if (!shown_) {
    shown_ = next;
    apply_(next);
    return;
  }
  // A picture reported earlier may or may not have reached the screen yet.
  if (held_) *shown_ &= *held_;
  if (!held_ && next == *shown_) return;
  held_ = next;
  // A frame drawn for an earlier request does not count for this one, so another frame_drawn()
  // must come before frame_shown() has effect.
  drawn_ = false;
  apply_(*shown_ & next);
  if (!deadline_.isActive()) deadline_.start();
}

void FramedShape::frame_drawn() {
  if (held_) drawn_ = true;
}

void FramedShape::frame_shown() {
  if (drawn_) show_held();
}

void FramedShape::reset() {
  deadline_.stop();
  drawn_ = false;
  shown_.reset();
  held_.reset();
}

void FramedShape::show_held() {
  deadline_.stop();
  drawn_ = false;
  if (!held_) return;
  shown_ = *std::exchange(held_, std::nullopt);
  apply_(*shown_);
}

}  // namespace talmo::shell
