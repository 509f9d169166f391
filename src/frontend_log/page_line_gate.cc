#include "frontend_log/page_line_gate.h"

#include "logging/logging.h"

namespace talmo::frontend_log {

void PageLineGate::write(std::string_view target, spdlog::level::level_enum level,
                         const std::string& line) {
  const auto log = logging::logger(target);
  if (!log->should_log(level)) return;  // a filtered line costs the page nothing
  std::size_t reported = 0;
  {
    std::lock_guard lock(mu_);
    const TimePoint now = clock_.now();
    if (now < window_start_ || now - window_start_ >= std::chrono::seconds(1)) {
      window_start_ = now;
      passed_ = 0;
    }
    if (passed_ == per_second_) {
      ++dropped_;
      return;
    }
    ++passed_;
    reported = std::exchange(dropped_, 0);
  }
  if (reported > 0) {
    logging::logger(kPageLogTarget)
        ->warn("dropped {} lines from pages: more than {} a second", reported, per_second_);
  }
  log->log(level, "{}", line);
}

PageLineGate& page_line_gate() {
  static const SystemClock clock;
  static PageLineGate gate(clock);
  return gate;
}

}  // namespace talmo::frontend_log
