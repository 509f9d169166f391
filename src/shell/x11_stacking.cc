/*
 * Finds a window's top-level ancestor by walking up the X tree, and uses it to restack one window
 * directly below another.
 */
#include "shell/x11_stacking.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>

#include "shell/x11_connection.h"
#include "shell/xcb_reply.h"

namespace talmo::shell {

xcb_window_t x11_top_level_of(xcb_connection_t* connection, xcb_window_t window) {
  for (;;) {
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree) return XCB_WINDOW_NONE;
    // The root's children are the top-level windows, so the walk stops one step short of the root.
    if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) return window;
    window = tree->parent;
  }
}

bool stack_x11_window_under(QWidget& window, QWidget& above) {
  xcb_connection_t* const connection = x11_connection();
  if (connection == nullptr) return false;
  // Checked before winId(), which would otherwise create a native window.
  if (window.windowHandle() == nullptr || above.windowHandle() == nullptr) return false;
  const xcb_window_t sibling =
      x11_top_level_of(connection, static_cast<xcb_window_t>(above.winId()));
  if (sibling == XCB_WINDOW_NONE) return false;
  // X reads the values in the order of their mask bits: sibling first, then stack mode.
  const uint32_t values[] = {sibling, XCB_STACK_MODE_BELOW};
  xcb_configure_window(connection, static_cast<xcb_window_t>(window.winId()),
                       XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
  xcb_flush(connection);
  return true;
}

}  // namespace talmo::shell
