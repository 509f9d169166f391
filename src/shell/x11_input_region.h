// X shapes of a top-level window. Click-through by the input shape alone: Qt's
// WindowTransparentForInput also drops key events from the window's event mask, so a pop-up typed
// into while the pointer rests outside it would lose every key. The bounding shape is set here
// rather than as Qt's mask, which would also keep Qt from painting outside it.
#pragma once

#include <QRect>
#include <QWidget>
#include <optional>
#include <vector>

namespace talmo::shell {

// Empties the window's input region when `through`, restores the whole window otherwise. False
// when the session is not X11 or the window has no native handle yet. UI thread only.
bool set_x11_input_passthrough(QWidget& window, bool through);

// Takes the mouse only inside `native` (native pixels), letting it through elsewhere. False when
// the session is not X11 or the window has no native handle yet.
bool set_x11_input_rect(QWidget& window, const QRect& native);

// Shows the window only inside `rects` (native pixels; none shows nothing), or whole when there
// are no `rects`. False when the session is not X11 or the window has no native handle yet.
bool set_x11_bounding_shape(QWidget& window, const std::optional<std::vector<QRect>>& rects);

}  // namespace talmo::shell
