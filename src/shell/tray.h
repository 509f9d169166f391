// Tray: the notification-area icon and its menu (open settings, pause or resume the pet, quit).
// UI thread only, apart from the pause item, which any thread may relabel.
#pragma once

#include <functional>
#include <memory>

#include <QMenu>
#include <QSystemTrayIcon>

#include "host/pause_menu_item.h"

namespace talmo::shell {

struct TrayActions {
  std::function<void()> open_settings;
  std::function<void()> toggle_pause;  // starts a task
  std::function<void()> quit;
};

class Tray {
 public:
  explicit Tray(TrayActions actions);

  // The pause item, to register as managed state.
  std::shared_ptr<host::PauseMenuItem> pause_item() const { return pause_item_; }

 private:
  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QSystemTrayIcon> icon_;
  std::shared_ptr<host::PauseMenuItem> pause_item_;
};

}  // namespace talmo::shell
