// Clock: where the core reads the current time. Code takes a `const Clock&` by constructor or
// argument instead of reading the wall clock, so tests can pin time. Implementations are
// thread-safe.
#pragma once

#include <chrono>

namespace talmo {

using TimePoint = std::chrono::system_clock::time_point;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint now() const = 0;
};

class SystemClock final : public Clock {
 public:
  TimePoint now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace talmo
