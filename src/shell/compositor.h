// Whether a compositing manager runs on the desktop: without one a translucent window shows black
// around its picture, so the pet cannot have a window of its own. X11 only (false elsewhere).
// Any thread.
#pragma once

namespace talmo::shell {

bool compositor_running();

}  // namespace talmo::shell
