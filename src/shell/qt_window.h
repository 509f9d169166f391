// QtWindow: host::Window over one of the program's top-level windows. UI thread only: a call
// from another thread fails at once rather than wait.
#pragma once

#include <QPointer>
#include <QWidget>

#include "host/window.h"

namespace talmo::shell {

class QtWindow final : public host::Window {
 public:
  explicit QtWindow(QWidget* widget) : widget_(widget) {}

  Status show() override;
  Status hide() override;
  Status set_focus() override;
  Status unminimize() override;
  Result<bool> is_visible() override;
  Status set_ignore_cursor_events(bool ignore) override;
  Status set_size(double width, double height) override;
  Status set_position(double x, double y) override;
  // Only the overlay shows its content in part of the window; Window for any other.
  Status set_content_rect(const host::ContentRect& rect) override;
  // Only the overlay is shaped; Window for any other.
  Result<bool> set_shape(const std::vector<host::ContentRect>& rects) override;
  Result<std::vector<host::Monitor>> available_monitors() override;
  Result<std::optional<host::Monitor>> primary_monitor() override;

 private:
  // Runs `operation` with the live widget; fails off the UI thread.
  template <typename T, typename Operation>
  Result<T> on_ui_thread(Operation operation);
  template <typename Operation>
  Status act(Operation operation);

  QPointer<QWidget> widget_;
};

}  // namespace talmo::shell
