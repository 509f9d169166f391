#include "shell/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "desktop/window_fit.h"

namespace talmo::shell {
namespace {

// How often, and for how long after the first show, the frame is looked at: a window manager
// under load frames a window seconds after it maps.
constexpr int kSettleCheckMs = 100;
constexpr qint64 kSettleForMs = 5000;

desktop::ScreenRect to_screen_rect(const QRect& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace

WindowPlacement::WindowPlacement(QWidget& window, QSize wanted)
    : QObject(&window), window_(window), wanted_(wanted) {
  settle_.setInterval(kSettleCheckMs);
  connect(&settle_, &QTimer::timeout, this, &WindowPlacement::settle);
  place_on_primary();
  window_.installEventFilter(this);
}

void WindowPlacement::keep_on_screen() {
  const desktop::ScreenRect frame = to_screen_rect(window_.frameGeometry());
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (desktop::lies_inside(frame, to_screen_rect(screen->availableGeometry()))) return;
  }
  place_on_primary();
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::Show && !shown_.isValid()) {
    shown_.start();
    settle_.start();
  }
  // Fitted again only when the frame changed: a window the user moved stays where it was put.
  if (watched == &window_ && window_.isVisible() && frame_margins() != fitted_with_) {
    place_on_primary();
  }
  return QObject::eventFilter(watched, event);
}

void WindowPlacement::settle() {
  if (shown_.elapsed() > kSettleForMs) settle_.stop();
  if (!window_.isVisible()) return;
  if (frame_margins() != fitted_with_) {
    place_on_primary();
  } else {
    keep_on_screen();
  }
}

void WindowPlacement::place_on_primary() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  fitted_with_ = frame_margins();
  const desktop::ScreenRect fitted = desktop::fit_window(
      wanted_.width(), wanted_.height(),
      {fitted_with_.left(), fitted_with_.top(), fitted_with_.right(), fitted_with_.bottom()},
      to_screen_rect(screen->availableGeometry()));
  // The window's own place: X takes the asked place for the window inside the frame, and the
  // window manager puts the frame around it.
  window_.setGeometry(fitted.x, fitted.y, fitted.width, fitted.height);
}

QMargins WindowPlacement::frame_margins() const {
  const QWindow* handle = window_.windowHandle();
  return handle == nullptr ? QMargins() : handle->frameMargins();
}

}  // namespace talmo::shell
