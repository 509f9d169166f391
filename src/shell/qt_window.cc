#include "shell/qt_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include "desktop/geometry_cache.h"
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
    auto* overlay = qobject_cast<OverlayWindow*>(&widget);
    if (overlay != nullptr ? overlay->take_input(!ignore)
                           : set_x11_input_passthrough(widget, ignore)) {
      return true;
    }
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

namespace {

// Desktop logical units as the cached geometry counts them, from the desktop's native corner.
desktop::OverlayTransform desktop_units() {
  return {0, 0, desktop::read_desktop_geometry().scale_factor};
}

}  // namespace

Status QtWindow::set_size(double width, double height) {
  return act([=](QWidget& widget) {
    desktop::ScreenRect native = native_geometry(widget);
    const desktop::ScreenRect wanted =
        desktop::overlay_to_native(0, 0, width, height, desktop_units());
    native.width = wanted.width;
    native.height = wanted.height;
    set_native_geometry(widget, native);
  });
}

Status QtWindow::set_position(double x, double y) {
  return act([=](QWidget& widget) {
    desktop::ScreenRect native = native_geometry(widget);
    const desktop::ScreenRect wanted = desktop::overlay_to_native(x, y, 0, 0, desktop_units());
    native.x = wanted.x;
    native.y = wanted.y;
    set_native_geometry(widget, native);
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
    for (const desktop::LayoutScreen& screen : screen_layout())
      monitors.push_back(desktop::to_monitor(screen));
    return monitors;
  });
}

Result<std::optional<host::Monitor>> QtWindow::primary_monitor() {
  return on_ui_thread<std::optional<host::Monitor>>([](QWidget&) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? std::nullopt
                             : std::optional(desktop::to_monitor(layout_screen(*screen)));
  });
}

}  // namespace talmo::shell
