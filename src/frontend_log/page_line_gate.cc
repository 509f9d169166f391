/*
 * Filters by log level first, then asks the shared budget, and writes outside the lock so that
 * slow log output does not hold up other threads' admission.
 */
#include "frontend_log/page_line_gate.h"

#include "logging/logging.h"

namespace talmo::frontend_log {

void PageLineGate::write(std::string_view target, spdlog::level::level_enum level,
                         const std::string& line) {
  const auto log = logging::logger(target);
  if (!log->should_log(level)) return;  // a filtered line costs the page nothing
  logging::LineBudget::Admission admitted;
  {
    std::lock_guard lock(mu_);
    admitted = budget_.admit(clock_.now());
  }
  if (!admitted.pass) return;
  if (admitted.held_back > 0) {
    logging::logger(kPageLogTarget)
        ->warn("dropped {} lines from pages: more than {} a second", admitted.held_back,
               budget_.per_window());
  }
  // The line is passed as an argument, so braces in it stay plain text.
  log->log(level, "{}", line);
}

PageLineGate& page_line_gate() {
  // The gate keeps a reference to the clock, so the clock is constructed first and destroyed last.
  static const SystemClock clock;
  static PageLineGate gate(clock);
  return gate;
}

}  // namespace talmo::frontend_log
