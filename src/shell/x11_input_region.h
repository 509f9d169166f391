// Click-through for a top-level window on X11 by its input shape alone. Qt's
// WindowTransparentForInput also drops key events from the window's event mask, so a pop-up typed
// into while the pointer rests outside it would lose every key.
#pragma once

#include <QWidget>

namespace talmo::shell {

// Empties the window's input region when `through`, restores the whole window otherwise. False
// when the session is not X11 or the window has no native handle yet. UI thread only.
bool set_x11_input_passthrough(QWidget& window, bool through);

}  // namespace talmo::shell
