// Stacking on X11 of a window that no window manager handles: it stays where it is put, and a
// window mapped later goes above it.
#pragma once

#include <QWidget>

namespace talmo::shell {

// Puts `window` (kept out of window management) directly under `above`'s top-level window: the
// window manager's frame around it, or `above` itself. False when the session is not X11 or either
// window has no native handle. UI thread only.
bool stack_x11_window_under(QWidget& window, QWidget& above);

}  // namespace talmo::shell
