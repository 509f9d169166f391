// FakeTaskTimer: a pet::TaskTimer whose time tests move by hand; waits fire on the calling
// thread. Use on one thread.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "pet/periodic_task.h"

namespace talmo::testing {

class FakeTaskTimer final : public pet::TaskTimer {
 public:
  pet::SteadyTime now() const override { return now_; }
  void wait_until(pet::SteadyTime deadline, std::function<void()> fire) override {
    pending_ = Wait{deadline, std::move(fire)};
  }

  // Moves time on by `by` with the timer on time: each wait fires at its deadline.
  void advance(pet::SteadyDuration by) {
    const pet::SteadyTime target = now_ + by;
    while (pending_ && pending_->deadline <= target) {
      now_ = std::max(now_, pending_->deadline);
      fire_pending();
    }
    now_ = target;
  }

  // Moves time on by `by` while nothing runs (a machine asleep), then fires what has come due.
  void stall(pet::SteadyDuration by) {
    now_ += by;
    while (pending_ && pending_->deadline <= now_) fire_pending();
  }

 private:
  struct Wait {
    pet::SteadyTime deadline;
    std::function<void()> fire;
  };
  void fire_pending() {
    std::function<void()> fire = std::move(pending_->fire);
    pending_.reset();
    fire();
  }

  pet::SteadyTime now_{};
  std::optional<Wait> pending_;
};

}  // namespace talmo::testing
