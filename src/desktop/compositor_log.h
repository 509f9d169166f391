// CompositorLog: the line each start and stop of the compositor leaves, bounded. A compositor that
// flaps would write a line per change: at most kCompositorLinesPerWindow pass in each
// kCompositorLogWindow, the changes past them are counted, and one line reports them with the
// state the compositor ended in. Lines go to "talmo_lib::desktop". UI thread only.
#pragma once

#include <chrono>
#include <cstddef>

#include "logging/line_budget.h"
#include "time/clock.h"

namespace talmo::desktop {

inline constexpr std::size_t kCompositorLinesPerWindow = 4;
inline constexpr std::chrono::minutes kCompositorLogWindow{1};

class CompositorLog {
 public:
  explicit CompositorLog(const Clock& clock)
      : clock_(clock), budget_(kCompositorLinesPerWindow, kCompositorLogWindow) {}

  // Logs the change to `running`, after the report of changes held back before it, unless the
  // window's lines are spent. Returns true when it was held back: the caller then calls
  // report_held_back once the window has passed, so that the state it ended in is told.
  bool changed(bool running);

  // One line for the changes held back and not reported yet, with `running`, the state now; none
  // when there are none.
  void report_held_back(bool running);

 private:
  void report(std::size_t held_back, bool running);

  const Clock& clock_;
  logging::LineBudget budget_;
};

}  // namespace talmo::desktop
