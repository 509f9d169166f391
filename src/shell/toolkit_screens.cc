#include "shell/toolkit_screens.h"

namespace talmo::shell {

desktop::ToolkitScreen toolkit_screen(const QScreen& screen) {
  const QRect area = screen.geometry();
  return {area.x(), area.y(), area.width(), area.height(), screen.devicePixelRatio()};
}

}  // namespace talmo::shell
