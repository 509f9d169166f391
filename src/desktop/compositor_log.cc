#include "desktop/compositor_log.h"

#include "logging/logging.h"

namespace talmo::desktop {
namespace {

constexpr std::string_view kLogTarget = "talmo_lib::desktop";

}  // namespace

bool CompositorLog::changed(bool running) {
  const logging::LineBudget::Admission admitted = budget_.admit(clock_.now());
  if (!admitted.pass) return true;
  // The changes held back ended in the state before this one.
  report(admitted.held_back, !running);
  logging::logger(kLogTarget)
      ->info(running ? "compositor started: the overlay shows whole and the pet may have its own "
                       "window again"
                     : "compositor stopped: the overlay shows only what its page draws (X "
                       "shape), and the page draws the pet");
  return false;
}

void CompositorLog::report_held_back(bool running) { report(budget_.take_held_back(), running); }

void CompositorLog::report(std::size_t held_back, bool running) {
  if (held_back == 0) return;
  logging::logger(kLogTarget)
      ->info(
          "compositor changed {} more times, not logged one by one: more than {} changes in "
          "{} s; it was {} after them",
          held_back, kCompositorLinesPerWindow, std::chrono::seconds(kCompositorLogWindow).count(),
          running ? "running" : "stopped");
}

}  // namespace talmo::desktop
