#include "shell/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "desktop/window_fit.h"

namespace talmo::shell {
namespace {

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
  if (!lies_on_a_screen()) place_on_primary();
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
    if (frame_margins() != fitted_with_ || !lies_on_a_screen()) place_on_primary();
  } else if (watched == &window_ && window_.isVisible() && frame_margins() != fitted_with_) {
    // Fitted again only when the frame changed: a window the user moved stays where it was put.
    place_on_primary();
  }
  return QObject::eventFilter(watched, event);
}

void WindowPlacement::place_on_primary() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  fitted_with_ = frame_margins();
  const desktop::ScreenRect fitted = desktop::fit_window(
      wanted_.width(), wanted_.height(),
      {fitted_with_.left(), fitted_with_.top(), fitted_with_.right(), fitted_with_.bottom()},
      to_screen_rect(screen->availableGeometry()));
  // A window manager takes the asked place for the frame's corner (the window's gravity).
  window_.setGeometry(fitted.x - fitted_with_.left(), fitted.y - fitted_with_.top(), fitted.width,
                      fitted.height);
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

}  // namespace talmo::shell
