#include "shell/pet_layer.h"

#include <QPainter>
#include <algorithm>

#include "shell/taskbar_skip.h"

namespace talmo::shell {

PetLayer::PetLayer() {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint |
                 Qt::WindowStaysOnTopHint | Qt::Tool | Qt::WindowTransparentForInput |
                 Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  skip_taskbar_and_pager(*this);
  clock_.start();
  ticker_.setTimerType(Qt::PreciseTimer);
  connect(&ticker_, &QTimer::timeout, this, &PetLayer::tick);
}

void PetLayer::play(PetClipFrames clip, bool facing_left) {
  clip_ = std::move(clip);
  facing_left_ = facing_left;
  shown_ = 0;
  if (clip_.frames.empty() || clip_.fps < 1) {
    ticker_.stop();
    hide();
    return;
  }
  const QSize size = clip_.frames.front().deviceIndependentSize().toSize();
  if (this->size() != size) resize(size);
  place();
  update();
  if (isVisible()) {
    ticker_.start(std::max(1, 1000 / clip_.fps));
  } else {
    show();
  }
}

void PetLayer::face(bool facing_left) {
  if (facing_left_ == facing_left) return;
  facing_left_ = facing_left;
  update();
}

void PetLayer::follow(const pet::PetPath& path) {
  follower_.follow(path, now_ms());
  place();
}

pet::PathPoint PetLayer::position() const { return follower_.position_at(now_ms()); }

void PetLayer::tick() {
  shown_ = (shown_ + 1) % clip_.frames.size();
  place();
  update();
}

void PetLayer::place() {
  const pet::PathPoint at = follower_.pixel_at(now_ms());
  const QPoint wanted(static_cast<int>(at.x), static_cast<int>(at.y));
  if (pos() != wanted) move(wanted);
}

void PetLayer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!clip_.frames.empty()) ticker_.start(std::max(1, 1000 / clip_.fps));
}

void PetLayer::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  ticker_.stop();
}

void PetLayer::paintEvent(QPaintEvent*) {
  if (clip_.frames.empty()) return;
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  if (facing_left_) painter.setTransform(QTransform(-1, 0, 0, 1, width(), 0));
  painter.drawImage(QPoint(0, 0), clip_.frames[shown_]);
}

}  // namespace talmo::shell
