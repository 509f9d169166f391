/*
 * Maps the pause flag to a label and an item id to an action, keeping no state.
 */
#include "tray/tray_menu.h"

namespace talmo::tray {

std::string_view pause_item_label(bool paused) { return paused ? kResumeLabel : kPauseLabel; }

std::optional<std::string_view> restored_pause_label(const Result<bool>& paused) {
  // The read must have succeeded before the flag is looked at, hence this order.
  if (!paused.ok() || !*paused) return std::nullopt;
  return pause_item_label(true);
}

TrayAction tray_action(std::string_view item_id) {
  if (item_id == kOpenSettingsId) return TrayAction::kOpenSettings;
  if (item_id == kTogglePauseId) return TrayAction::kTogglePause;
  if (item_id == kQuitId) return TrayAction::kQuit;
  return TrayAction::kNone;
}

}  // namespace talmo::tray
