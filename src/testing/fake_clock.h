// FakeClock: a Clock that tests set and advance by hand. Thread-safe.
#pragma once

#include <atomic>

#include "time/clock.h"

namespace talmo::testing {

class FakeClock final : public Clock {
 public:
  explicit FakeClock(TimePoint start) : now_(start) {}
  TimePoint now() const override { return now_.load(); }
  void set(TimePoint t) { now_.store(t); }
  void advance(std::chrono::milliseconds by) { now_.store(now_.load() + by); }
  void advance_days(int days) { advance(std::chrono::hours(24 * days)); }

 private:
  std::atomic<TimePoint> now_;
};

}  // namespace talmo::testing
