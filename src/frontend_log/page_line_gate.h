// PageLineGate: the one way lines that come from a page (console messages, "log_frontend") reach
// the log, so no page can flood it. At most `per_second` lines pass in each one-second window;
// the rest are dropped and counted, and the count is written as one summary line before the
// next line that passes. Thread-safe.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

#include <spdlog/common.h>

#include "logging/line_budget.h"
#include "time/clock.h"

namespace talmo::frontend_log {

inline constexpr std::size_t kPageLinesPerSecond = 50;
// The summary's target: where page console lines go.
inline constexpr std::string_view kPageLogTarget = "talmo_lib::webview";

class PageLineGate {
 public:
  explicit PageLineGate(const Clock& clock, std::size_t per_second = kPageLinesPerSecond)
      : clock_(clock), budget_(per_second, std::chrono::seconds(1)) {}

  // Writes `line` (already made safe) at `level` under `target`, unless the window is full.
  void write(std::string_view target, spdlog::level::level_enum level, const std::string& line);

 private:
  const Clock& clock_;
  std::mutex mu_;
  logging::LineBudget budget_;  // guarded by mu_
};

// The process-wide gate, on the system clock.
PageLineGate& page_line_gate();

}  // namespace talmo::frontend_log
