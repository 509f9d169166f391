#include "shell/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "desktop/window_fit.h"
#include "logging/logging.h"

namespace talmo::shell {
namespace {

// Room kept for a frame until the window manager has put one around the window: a title bar and
// borders as large as common ones, so the first map shows the title bar too.
constexpr QMargins kRoomForUnknownFrame(8, 40, 8, 8);

desktop::ScreenRect to_screen_rect(const QRect& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace

WindowPlacement::WindowPlacement(QWidget& window, QSize wanted)
    : QObject(&window), window_(window), wanted_(wanted) {
  place_on_primary();
  window_.installEventFilter(this);
}

void WindowPlacement::keep_on_screen() {
  if (lies_on_a_screen()) return;
  place_on_primary();
  log_placed();
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
  QWindow* const handle = window_.windowHandle();
  if (watched == &window_ && event->type() == QEvent::Show && handle != nullptr) {
    // The native window exists from the first show; its exposure follows the window manager's
    // framing of it, after every show.
    handle->installEventFilter(this);
    awaiting_exposure_ = true;
  }
  if (watched == handle && event->type() == QEvent::Expose && awaiting_exposure_ &&
      handle->isExposed()) {
    awaiting_exposure_ = false;
    framed_ = true;
    if (frame_margins() != fitted_with_ || !lies_on_a_screen()) place_on_primary();
    log_placed();
  } else if (watched == &window_ && framed_ && window_.isVisible() && !frame_margins().isNull() &&
             frame_margins() != fitted_with_) {
    // Fitted again only when the frame changed: a window the user moved stays where it was put.
    // No frame at all is a window being framed again as it shows, not a frame that went.
    place_on_primary();
    log_placed();
  }
  return QObject::eventFilter(watched, event);
}

void WindowPlacement::place_on_primary() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  fitted_with_ = framed_ ? frame_margins() : kRoomForUnknownFrame;
  const desktop::ScreenRect fitted = desktop::fit_window(
      wanted_.width(), wanted_.height(),
      {fitted_with_.left(), fitted_with_.top(), fitted_with_.right(), fitted_with_.bottom()},
      to_screen_rect(screen->availableGeometry()));
  // The window's own rectangle: the toolkit asks the window manager to keep it there and to put
  // the frame around it.
  placed_ = QRect(fitted.x, fitted.y, fitted.width, fitted.height);
  window_.setGeometry(placed_);
}

bool WindowPlacement::lies_on_a_screen() const {
  const QWindow* handle = window_.windowHandle();
  const desktop::ScreenRect frame =
      to_screen_rect(handle == nullptr ? window_.frameGeometry() : handle->frameGeometry());
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (desktop::lies_inside(frame, to_screen_rect(screen->availableGeometry()))) return true;
  }
  return false;
}

QMargins WindowPlacement::frame_margins() const {
  const QWindow* handle = window_.windowHandle();
  return handle == nullptr ? QMargins() : handle->frameMargins();
}

void WindowPlacement::log_placed() const {
  logging::logger("talmo_lib")
      ->info("[PROBE] window placed: title={} x={} y={} width={} height={}",
             window_.windowTitle().toStdString(), placed_.x(), placed_.y(), placed_.width(),
             placed_.height());
}

}  // namespace talmo::shell
