// ScopedTimeZone: sets TZ for the whole process while it lives and puts the previous value back,
// so a test can show that no time goes through the local clock. Not thread-safe: hold it only
// while no other thread reads the time zone.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace talmo::testing {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const std::string& zone) {
    if (const char* previous = std::getenv("TZ")) previous_ = previous;
    ::setenv("TZ", zone.c_str(), 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (previous_) {
      ::setenv("TZ", previous_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace talmo::testing
