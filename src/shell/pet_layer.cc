#include "shell/pet_layer.h"

#include <xcb/xcb.h>

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "desktop/geometry_cache.h"
#include "shell/toolkit_screens.h"
#include "shell/x11_connection.h"

namespace talmo::shell {

PetLayer::PetLayer() {
  // Out of window management: a window manager's frame around it would take the presses its
  // empty input region lets through, and no task bar or pager lists it.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint |
                 Qt::BypassWindowManagerHint | Qt::WindowTransparentForInput |
                 Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(QStringLiteral("Talmo pet"));  // tells it apart from the overlay in window lists
  // On X11 the frames are copied inside the server; elsewhere Qt paints them.
  blitter_ = X11FrameBlitter::create(*this);
  if (blitter_) {
    setAttribute(Qt::WA_PaintOnScreen);
    move_echoes_ = std::make_unique<X11MoveEchoFilter>(static_cast<std::uint32_t>(winId()));
    unmaps_ = std::make_unique<X11UnmapWatch>(static_cast<std::uint32_t>(winId()),
                                              [this] { map_again(); });
  }
  clock_.start();
  ticker_.setTimerType(Qt::PreciseTimer);
  connect(&ticker_, &QTimer::timeout, this, &PetLayer::tick);
}

void PetLayer::play(PetClipFrames clip, bool facing_left) {
  clip_ = std::move(clip);
  facing_left_ = facing_left;
  shown_ = 0;
  clip_started_ms_ = now_ms();
  if (clip_.frames.empty() || clip_.fps < 1) {
    ticker_.stop();
    hide();
    return;
  }
  if (blitter_) blitter_->load(clip_.frames);
  place();
  draw();
  if (isVisible()) {
    start_ticking();
  } else {
    show();
  }
}

void PetLayer::limit_rate(int frames_per_second) {
  if (rate_limit_ == frames_per_second) return;
  rate_limit_ = frames_per_second;
  if (ticker_.isActive()) start_ticking();
}

void PetLayer::start_ticking() {
  const int frames = rate_limit_ > 0 ? std::min(rate_limit_, clip_.fps) : clip_.fps;
  const int rate = walking_ ? std::max(frames, kWalkMovesPerSecond) : frames;
  ticker_.start(std::max(1, 1000 / rate));
}

void PetLayer::pace_for_walk() {
  const bool walking = !follower_.arrived_at(now_ms());
  if (walking == walking_) return;
  walking_ = walking;
  if (ticker_.isActive()) start_ticking();
}

void PetLayer::face(bool facing_left) {
  if (facing_left_ == facing_left) return;
  facing_left_ = facing_left;
  draw();
}

void PetLayer::follow(const pet::PetPath& path) {
  follower_.follow(path, now_ms());
  place();
  pace_for_walk();
}

pet::PathPoint PetLayer::position() const { return follower_.position_at(now_ms()); }

void PetLayer::tick() {
  // The frame the clip's own pace has reached, whatever the ticks skipped; rounded, as a tick
  // lands a little before or after a frame's time.
  const auto reached =
      static_cast<std::size_t>(std::lround((now_ms() - clip_started_ms_) * clip_.fps / 1000.0));
  const std::size_t frame = reached % clip_.frames.size();
  place();
  pace_for_walk();
  if (frame == shown_) return;
  shown_ = frame;
  draw();
}

void PetLayer::draw() {
  if (blitter_) {
    blitter_->show(shown_, facing_left_);
  } else {
    update();
  }
}

QPaintEngine* PetLayer::paintEngine() const { return blitter_ ? nullptr : QWidget::paintEngine(); }

void PetLayer::place() {
  const pet::PathPoint at = follower_.pixel_at(now_ms());
  const QPoint page(static_cast<int>(at.x), static_cast<int>(at.y));
  // The page's place on X, at the frames' own pixel size; converted afresh each time, so the
  // window follows a change of the screens at its next tick.
  desktop::ScreenRect native = desktop::overlay_to_native(
      page.x(), page.y(), 0, 0, desktop::overlay_transform(desktop::read_desktop_geometry()));
  const QSize pixels =
      clip_.frames.empty() ? size() * devicePixelRatioF() : clip_.frames.front().size();
  native.width = pixels.width();
  native.height = pixels.height();
  set_native_geometry(*this, native);
  if (move_echoes_) move_echoes_->expect(native);
  if (placed_ == page) return;
  placed_ = page;
  emit moved();
}

void PetLayer::map_again() {
  // The toolkit's own hide has made it hidden before its unmap is reported.
  if (!isVisible()) return;
  xcb_connection_t* const connection = x11_connection();
  if (connection == nullptr) return;
  xcb_map_window(connection, static_cast<xcb_window_t>(winId()));
  xcb_flush(connection);
  emit mapped_again();
}

void PetLayer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!clip_.frames.empty()) start_ticking();
}

void PetLayer::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  ticker_.stop();
}

void PetLayer::paintEvent(QPaintEvent*) {
  if (clip_.frames.empty()) return;
  if (blitter_) {
    blitter_->show(shown_, facing_left_);
    return;
  }
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  if (facing_left_) painter.setTransform(QTransform(-1, 0, 0, 1, width(), 0));
  painter.drawImage(QPoint(0, 0), clip_.frames[shown_]);
}

}  // namespace talmo::shell
