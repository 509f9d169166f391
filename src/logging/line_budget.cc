/*
 * Counts lines in windows that open at the first request after the previous one has run out, not
 * on a fixed schedule.
 */
#include "logging/line_budget.h"

#include <utility>

namespace talmo::logging {

LineBudget::Admission LineBudget::admit(TimePoint now) {
  // held_back_ is kept here, so the new window's first passing line can report it.
  if (now < window_start_ || now - window_start_ >= window_) {
    window_start_ = now;
    passed_ = 0;
  }
  if (passed_ == per_window_) {
    ++held_back_;
    return {};
  }
  ++passed_;
  return {.pass = true, .held_back = take_held_back()};
}

std::size_t LineBudget::take_held_back() { return std::exchange(held_back_, 0); }

}  // namespace talmo::logging
