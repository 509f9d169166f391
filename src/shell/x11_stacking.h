// The X11 top-level window that holds a window, and stacking of a window that no window manager
// handles: it stays where it is put, and a window mapped later goes above it.
#pragma once

#include <xcb/xcb.h>

#include <QWidget>

namespace talmo::shell {

// The root's child that holds `window`: a window manager's frame, or the window itself. None when
// the server does not answer.
xcb_window_t x11_top_level_of(xcb_connection_t* connection, xcb_window_t window);

// Puts `window` (kept out of window management) directly under `above`'s top-level window: the
// window manager's frame around it, or `above` itself. False when the session is not X11 or either
// window has no native handle. UI thread only.
bool stack_x11_window_under(QWidget& window, QWidget& above);

}  // namespace talmo::shell
