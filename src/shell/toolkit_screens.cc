#include "shell/toolkit_screens.h"

#include <QGuiApplication>

#include "shell/x11_monitors.h"

namespace talmo::shell {
namespace {

desktop::ScreenRect to_screen_rect(const QRect& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace

desktop::LayoutScreen layout_screen(const QScreen& screen) {
  desktop::LayoutScreen layout =
      desktop::from_toolkit(to_screen_rect(screen.geometry()), screen.devicePixelRatio(),
                            &screen == QGuiApplication::primaryScreen());
  // The toolkit's size may be stale; X's is not.
  if (const std::optional<desktop::ScreenRect> native = x11_monitor(screen.name()))
    layout.native = *native;
  return layout;
}

desktop::ScreenLayout screen_layout() {
  desktop::ScreenLayout layout;
  for (const QScreen* screen : QGuiApplication::screens()) layout.push_back(layout_screen(*screen));
  return layout;
}

desktop::ScreenRect native_geometry(const QWidget& window) {
  const desktop::ScreenRect toolkit = to_screen_rect(window.geometry());
  const QScreen* screen = window.screen();
  return screen == nullptr ? toolkit : desktop::to_native(layout_screen(*screen), toolkit);
}

void set_native_geometry(QWidget& window, const desktop::ScreenRect& native) {
  const desktop::ScreenRect toolkit = desktop::toolkit_rect(screen_layout(), native);
  const QRect wanted(toolkit.x, toolkit.y, toolkit.width, toolkit.height);
  if (window.geometry() != wanted) window.setGeometry(wanted);
}

}  // namespace talmo::shell
