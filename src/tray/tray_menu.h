// The tray menu's contents and what its entries mean: ids, texts, the pause item's label for the
// pet's pause flag. The Qt tray builds itself from these. Pure.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "error/result.h"

namespace talmo::tray {

inline constexpr std::string_view kOpenSettingsId = "open_settings";
inline constexpr std::string_view kTogglePauseId = "toggle_pause";
inline constexpr std::string_view kQuitId = "quit";
inline constexpr std::string_view kTooltip = "Talmo";
inline constexpr std::string_view kPauseLabel = "T\u1EA1m d\u1EEBng pet";   // "Tạm dừng pet"
inline constexpr std::string_view kResumeLabel = "Ti\u1EBFp t\u1EE5c pet";  // "Tiếp tục pet"

// One menu entry, top to bottom; a separator has an empty id and text. Every item is enabled and
// has no keyboard accelerator.
struct TrayMenuEntry {
  std::string_view id;
  std::string_view text;

  bool is_separator() const { return id.empty(); }
};

// Open settings, pause (created with the running pet's label), separator, quit.
inline constexpr std::array<TrayMenuEntry, 4> kTrayMenu = {{
    {kOpenSettingsId, "Open Settings"},
    {kTogglePauseId, kPauseLabel},
    {{}, {}},
    {kQuitId, "Quit"},
}};

// Returns the pause item's label: what a click will do, "Tiếp tục pet" while the pet is paused
// and "Tạm dừng pet" while it runs.
std::string_view pause_item_label(bool paused);

// Returns the label to set once at start, from the stored pause flag: "Tiếp tục pet" when the
// pet is paused; nothing when it runs or the flag could not be read (the item keeps its label).
std::optional<std::string_view> restored_pause_label(const Result<bool>& paused);

enum class TrayAction { kOpenSettings, kTogglePause, kQuit, kNone };

// Returns what a click on the item with `item_id` does; kNone for an unknown id.
TrayAction tray_action(std::string_view item_id);

}  // namespace talmo::tray
