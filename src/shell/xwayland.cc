#include "shell/xwayland.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstring>

#include "shell/x11_connection.h"
#include "shell/xcb_reply.h"

namespace talmo::shell {
namespace {

bool has_xwayland_extension(xcb_connection_t* connection) {
  static constexpr char kName[] = "XWAYLAND";
  const XcbReply<xcb_query_extension_reply_t> reply(xcb_query_extension_reply(
      connection, xcb_query_extension(connection, std::strlen(kName), kName), nullptr));
  return reply && reply->present != 0;
}

// Xwayland names its outputs XWAYLAND0, XWAYLAND1, ...
bool has_xwayland_outputs() {
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->name().startsWith(QStringLiteral("XWAYLAND"))) return true;
  }
  return false;
}

bool ask_server() {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) return false;
  xcb_connection_t* const connection = x11_connection();
  if (connection == nullptr) return false;
  // Xwayland announces itself by an extension from release 23.1 on; before, only by its outputs.
  return has_xwayland_extension(connection) || has_xwayland_outputs();
}

}  // namespace

bool on_xwayland() {
  static const bool answer = ask_server();
  return answer;
}

}  // namespace talmo::shell
