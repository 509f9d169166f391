// The toolkit's screens in the core's terms (desktop::ToolkitScreen). UI thread only.
#pragma once

#include <QScreen>

#include "desktop/toolkit_screen.h"

namespace talmo::shell {

desktop::ToolkitScreen toolkit_screen(const QScreen& screen);

}  // namespace talmo::shell
