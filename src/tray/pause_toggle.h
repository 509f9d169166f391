// The tray's pause toggle: read the pet's pause flag, then ask for its opposite. Toggles are
// serialised, so that two quick clicks pause and resume instead of both reading the same flag
// and asking for the same change. Thread-safe: toggle() may run on several task threads at once,
// each call waiting for the one before it.
#pragma once

#include <functional>
#include <mutex>

#include "error/result.h"

namespace talmo::tray {

class PauseToggle {
 public:
  // Reads the pause flag (false when the pet row is missing).
  using LoadIsPaused = std::function<Result<bool>()>;
  // Stores the requested flag and, when it changed, broadcasts it and relabels the pause item.
  using ApplyPause = std::function<Status(bool paused)>;

  PauseToggle(LoadIsPaused load_is_paused, ApplyPause apply_pause);

  // Runs one toggle after any toggle already running. A failed read logs ERROR "tray pause read: "
  // with the error's text and changes nothing; a failed change logs ERROR "tray pause toggle: "
  // with the error's text. Both under the target "talmo_lib".
  void toggle();

 private:
  std::mutex mu_;  // held for a whole toggle
  const LoadIsPaused load_is_paused_;
  const ApplyPause apply_pause_;
};

}  // namespace talmo::tray
