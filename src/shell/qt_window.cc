#include "shell/qt_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <cmath>

#include "shell/toolkit_screens.h"
#include "shell/windows.h"
#include "shell/x11_input_region.h"

namespace talmo::shell {
template <typename T, typename Operation>
Result<T> QtWindow::on_ui_thread(Operation operation) {
  // Waiting here for the UI thread could hold a worker past Quit: callers post to it instead.
  if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
    return AppError::window("window calls belong on the UI thread");
  }
  if (!widget_) return AppError::window("the window no longer exists");
  return operation(*widget_);
}

template <typename Operation>
Status QtWindow::act(Operation operation) {
  const Result<bool> done = on_ui_thread<bool>([&](QWidget& widget) {
    operation(widget);
    return true;
  });
  if (!done) return done.error();
  return {};
}

Status QtWindow::show() {
  return act([](QWidget& widget) { widget.show(); });
}

Status QtWindow::hide() {
  return act([](QWidget& widget) { widget.hide(); });
}

Status QtWindow::set_focus() {
  return act([](QWidget& widget) {
    widget.raise();
    widget.activateWindow();
  });
}

Status QtWindow::unminimize() {
  return act(
      [](QWidget& widget) { widget.setWindowState(widget.windowState() & ~Qt::WindowMinimized); });
}

Result<bool> QtWindow::is_visible() {
  return on_ui_thread<bool>([](QWidget& widget) { return widget.isVisible(); });
}

Status QtWindow::set_ignore_cursor_events(bool ignore) {
  const Result<bool> done = on_ui_thread<bool>([ignore](QWidget& widget) {
    if (set_x11_input_passthrough(widget, ignore)) return true;
    // Switched on the live handle: re-setting widget flags would hide and re-create the window.
    QWindow* handle = widget.windowHandle();
    if (handle == nullptr) return false;
    handle->setFlag(Qt::WindowTransparentForInput, ignore);
    return true;
  });
  if (!done) return done.error();
  if (!*done) return AppError::window("the window has no native handle yet");
  return {};
}

Status QtWindow::set_size(double width, double height) {
  return act([=](QWidget& widget) {
    widget.resize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
  });
}

Status QtWindow::set_position(double x, double y) {
  return act([=](QWidget& widget) {
    widget.move(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  });
}

Status QtWindow::set_content_rect(const host::ContentRect& rect) {
  const Result<bool> done = on_ui_thread<bool>([&rect](QWidget& widget) {
    auto* overlay = qobject_cast<OverlayWindow*>(&widget);
    if (overlay == nullptr) return false;
    overlay->set_view_rect(rect);
    return true;
  });
  if (!done) return done.error();
  if (!*done) return AppError::window("this window's content always fills it");
  return {};
}

Result<bool> QtWindow::set_shape(const std::vector<host::ContentRect>& rects) {
  const Result<std::optional<bool>> done =
      on_ui_thread<std::optional<bool>>([&rects](QWidget& widget) -> std::optional<bool> {
        auto* overlay = qobject_cast<OverlayWindow*>(&widget);
        if (overlay == nullptr) return std::nullopt;
        return overlay->set_shape(rects);
      });
  if (!done) return done.error();
  if (!*done) return AppError::window("only the overlay takes a shape");
  return **done;
}

Result<std::vector<host::Monitor>> QtWindow::available_monitors() {
  return on_ui_thread<std::vector<host::Monitor>>([](QWidget&) {
    std::vector<host::Monitor> monitors;
    for (const QScreen* screen : QGuiApplication::screens())
      monitors.push_back(desktop::to_monitor(toolkit_screen(*screen)));
    return monitors;
  });
}

Result<std::optional<host::Monitor>> QtWindow::primary_monitor() {
  return on_ui_thread<std::optional<host::Monitor>>([](QWidget&) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? std::nullopt
                             : std::optional(desktop::to_monitor(toolkit_screen(*screen)));
  });
}

}  // namespace talmo::shell
