#include "shell/quit_deadline.h"

#include <cstdio>
#include <cstdlib>

#include "logging/logging.h"

namespace talmo::shell {

QuitDeadline::QuitDeadline(std::chrono::milliseconds limit, int exit_code)
    : watchdog_([this, limit, exit_code] {
        std::unique_lock lock(mu_);
        if (ended_.wait_for(lock, limit, [this] { return ended_in_time_; })) return;
        logging::logger("talmo_lib")
            ->warn("quit: shutdown took longer than {} ms; ending now", limit.count());
        std::fflush(stdout);
        std::_Exit(exit_code);
      }) {}

QuitDeadline::~QuitDeadline() {
  {
    std::lock_guard lock(mu_);
    ended_in_time_ = true;
  }
  ended_.notify_one();
  watchdog_.join();
}

}  // namespace talmo::shell
