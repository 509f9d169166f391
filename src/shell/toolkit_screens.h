// The toolkit's screens as the core's table of monitors (desktop::ScreenLayout), and top-level
// windows placed and read in native pixels through it. UI thread only.
#pragma once

#include <QScreen>
#include <QWidget>

#include "desktop/screen_layout.h"

namespace talmo::shell {

desktop::LayoutScreen layout_screen(const QScreen& screen);

// Every screen, in the toolkit's order.
desktop::ScreenLayout screen_layout();

// Where X shows the top-level `window` (frame excluded), converted by the screen it stands on.
desktop::ScreenRect native_geometry(const QWidget& window);

// Shows the top-level `window` (frame excluded) at `native` on X, whatever screen that is on.
void set_native_geometry(QWidget& window, const desktop::ScreenRect& native);

}  // namespace talmo::shell
