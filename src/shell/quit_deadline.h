// QuitDeadline: once the program has decided to end, it gets a fixed time to tear down in order
// (workers, web views, profile). Past that time a task that will not finish must not keep the
// process alive: the deadline logs it and ends the process with the intended status at once.
// Thread-safe; ending in time cancels it on destruction.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace talmo::shell {

inline constexpr std::chrono::milliseconds kQuitLimit{1500};

class QuitDeadline {
 public:
  QuitDeadline(std::chrono::milliseconds limit, int exit_code);
  ~QuitDeadline();
  QuitDeadline(const QuitDeadline&) = delete;
  QuitDeadline& operator=(const QuitDeadline&) = delete;

 private:
  std::mutex mu_;
  std::condition_variable ended_;
  bool ended_in_time_ = false;  // guarded by mu_
  std::thread watchdog_;
};

}  // namespace talmo::shell
