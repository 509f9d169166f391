// Keeps a top-level window out of the task bar and the pager on X11 desktops. The window type of
// a tool window is not enough for every task bar: the window also carries the EWMH states
// _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER, set each time before it is mapped
// (a window manager drops the states of a withdrawn window). Nothing on other platforms.
// UI thread only.
#pragma once

#include <QWidget>

namespace talmo::shell {

// Installs the states on `window` for its lifetime (the helper is a child of the window).
void skip_taskbar_and_pager(QWidget& window);

}  // namespace talmo::shell
