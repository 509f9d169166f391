/*
 * Asks the Qt application object for its X11 interface and passes on the connection or display
 * behind it; without an application object or that interface, both are null.
 */
#include "shell/x11_connection.h"

#include <QGuiApplication>

namespace talmo::shell {
namespace {

const QNativeInterface::QX11Application* x11() {
  return qGuiApp == nullptr ? nullptr
                            : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
}

}  // namespace

xcb_connection_t* x11_connection() {
  const auto* app = x11();
  return app == nullptr ? nullptr : app->connection();
}

_XDisplay* x11_display() {
  const auto* app = x11();
  return app == nullptr ? nullptr : app->display();
}

}  // namespace talmo::shell
