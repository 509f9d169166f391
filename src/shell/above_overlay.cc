#include "shell/above_overlay.h"

#include <QApplication>
#include <QWindow>

#include "shell/windows.h"

namespace talmo::shell {
namespace {

QWindow* overlay_window() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (qobject_cast<OverlayWindow*>(window) != nullptr) return window->windowHandle();
  }
  return nullptr;
}

}  // namespace

void keep_above_overlay(QWidget& box) {
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  QWindow* const overlay = overlay_window();
  if (overlay == nullptr) return;
  box.winId();  // the native window, to hold the link
  box.windowHandle()->setTransientParent(overlay);
}

}  // namespace talmo::shell
