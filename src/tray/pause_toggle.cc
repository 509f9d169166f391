/*
 * Inverts the pause flag through two callbacks given at construction, and turns an error from
 * either into a log line.
 */
#include "tray/pause_toggle.h"

#include <utility>

#include "logging/logging.h"

namespace talmo::tray {

PauseToggle::PauseToggle(LoadIsPaused load_is_paused, ApplyPause apply_pause)
    : load_is_paused_(std::move(load_is_paused)), apply_pause_(std::move(apply_pause)) {}

void PauseToggle::toggle() {
  // Held during both callbacks, so neither may call toggle() on this object: the mutex is not
  // recursive.
  std::lock_guard lock(mu_);
  const auto log = logging::logger("talmo_lib");
  const Result<bool> paused = load_is_paused_();
  if (!paused.ok()) {
    log->error("tray pause read: {}", paused.error().message());
    return;
  }
  if (const Status applied = apply_pause_(!*paused); !applied.ok()) {
    log->error("tray pause toggle: {}", applied.error().message());
  }
}

}  // namespace talmo::tray
