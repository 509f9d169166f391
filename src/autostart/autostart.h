// The program's autostart entry for the current user: an XDG autostart file,
// $XDG_CONFIG_HOME/autostart/<identifier>.desktop (~/.config when the variable is unset), read and
// changed by the commands "get_autostart" and "set_autostart". An AutostartEntry holds only
// paths; its calls may run on any thread, but two that change the entry at once race, the last
// write winning.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "error/result.h"

namespace talmo::autostart {

// Returns where the entry lives, from the XDG_CONFIG_HOME and HOME variables (either may be null;
// one that is not an absolute path is ignored). Gives Autostart when neither names a folder.
Result<std::filesystem::path> autostart_entry_path(const char* xdg_config_home, const char* home,
                                                   std::string_view identifier);

class AutostartEntry {
 public:
  // `executable` is the absolute path the login session is to start.
  AutostartEntry(std::filesystem::path entry_path, std::string product_name,
                 std::filesystem::path executable);

  // Returns whether the session starts the program at login: false when the entry is missing or
  // switched off by the desktop's settings. Gives Autostart with the system's text when the entry
  // exists but cannot be read. Writes nothing.
  Result<bool> is_enabled() const;

  // Writes the entry (creating its folder when missing), replacing whatever was there, a
  // switched-off entry included. The entry is replaced whole or not at all; success is reported
  // exactly when the new entry is in place. Gives Autostart with the system's text otherwise.
  Status enable() const;

  // Removes the entry. Gives Autostart with the system's text when it cannot be removed,
  // including when there is no entry to remove.
  Status disable() const;

 private:
  std::filesystem::path entry_path_;
  std::string product_name_;
  std::filesystem::path executable_;
};

}  // namespace talmo::autostart
