// LineBudget: the count behind every bound on lines that something outside the program decides
// how often to cause (a page, a compositor that flaps). At most `per_window` lines pass in each
// window of `window` length; the rest are held back and counted, so that one summary can report
// them. Not thread-safe: its owner guards it.
#pragma once

#include <chrono>
#include <cstddef>

#include "time/clock.h"

namespace talmo::logging {

class LineBudget {
 public:
  LineBudget(std::size_t per_window, std::chrono::milliseconds window)
      : per_window_(per_window), window_(window) {}

  struct Admission {
    bool pass = false;
    // When it passes: the lines held back since the last report, now reported (the count starts
    // again). The caller writes the summary before its line.
    std::size_t held_back = 0;
  };

  // Whether a line may be written at `now`. A clock that steps back opens a new window.
  Admission admit(TimePoint now);

  // The lines held back and not reported yet; the count starts again.
  std::size_t take_held_back();

  std::size_t per_window() const { return per_window_; }

 private:
  const std::size_t per_window_;
  const std::chrono::milliseconds window_;
  TimePoint window_start_{};
  std::size_t passed_ = 0;
  std::size_t held_back_ = 0;
};

}  // namespace talmo::logging
