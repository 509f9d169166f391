// PauseMenuItem: the tray's "toggle_pause" item as a managed state, so the pause routine can keep
// its label in step with the pet's pause flag. Thread-safe: the text is set on the UI thread.
#pragma once

#include <string>

namespace talmo::host {

class PauseMenuItem {
 public:
  virtual ~PauseMenuItem() = default;
  virtual void set_text(const std::string& text) = 0;
};

}  // namespace talmo::host
