/*
 * A requested place waits in held_ until frame_drawn() or the single-shot deadline_ leads to
 * apply(), which moves the widget. While it waits, the event filter on the native window swallows
 * mouse events and sends shifted copies instead.
 */
#include "shell/framed_move.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace talmo::shell {

FramedMove::FramedMove(QWidget& widget, std::chrono::milliseconds wait) : widget_(&widget) {
  deadline_.setSingleShot(true);
  deadline_.setInterval(wait);
  connect(&deadline_, &QTimer::timeout, this, &FramedMove::apply);
}

void FramedMove::request(QPoint to) {
  if (widget_ && widget_->pos() == to) {
    cancel();
    return;
  }
  held_ = to;
  // A later request does not restart the deadline, so a steady stream of them cannot put the move
  // off beyond the first one's wait.
  if (!deadline_.isActive()) deadline_.start();
}

void FramedMove::cancel() {
  held_.reset();
  deadline_.stop();
}

void FramedMove::frame_drawn() {
  if (held_) apply();
}

void FramedMove::route_input_of(QWindow* window) {
  if (window == routed_) return;
  if (routed_) routed_->removeEventFilter(this);
  routed_ = window;
  if (window != nullptr) window->installEventFilter(this);
}

bool FramedMove::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched != routed_ || rerouting_ || !held_ || !widget_ ||
      (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
       type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)) {
    return false;
  }
  // Shifted by the move, the event finds the widget where it is about to stand, at the place
  // inside it that the page drew for.
  const auto* mouse = static_cast<QMouseEvent*>(event);
  // With the widget at (10, 20) and a move held to (300, 40), the shift is (-290, -20): a press at
  // (350, 60) is sent as (60, 40), which is (50, 20) inside the widget.
  const QPointF shift = widget_->pos() - *held_;
  QMouseEvent shifted(type, mouse->position() + shift, mouse->scenePosition() + shift,
                      mouse->globalPosition(), mouse->button(), mouse->buttons(),
                      mouse->modifiers(), mouse->pointingDevice());
  shifted.setTimestamp(mouse->timestamp());
  // The copy passes through this same filter; without the guard it would be shifted again, without
  // end.
  const QScopedValueRollback<bool> guard(rerouting_, true);
  QCoreApplication::sendEvent(watched, &shifted);
  event->setAccepted(shifted.isAccepted());
  return true;
}

void FramedMove::apply() {
  deadline_.stop();
  const std::optional<QPoint> to = std::exchange(held_, std::nullopt);
  if (to && widget_) widget_->move(*to);
}

}  // namespace talmo::shell
