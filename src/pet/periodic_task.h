// Periodic background work on the task runtime: a timer that calls back once a deadline has
// passed without holding a thread while it waits, and a schedule of ticks that skips the ticks
// it missed. The timer is an interface so tests move time by hand.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <asio/steady_timer.hpp>
#include <asio/thread_pool.hpp>

namespace talmo::pet {

using SteadyTime = std::chrono::steady_clock::time_point;
using SteadyDuration = std::chrono::steady_clock::duration;

class TaskTimer {
 public:
  virtual ~TaskTimer() = default;
  virtual SteadyTime now() const = 0;
  // Calls `fire` once `deadline` has passed (soon, when it already has). One wait at a time.
  virtual void wait_until(SteadyTime deadline, std::function<void()> fire) = 0;
};

// A TaskTimer on the runtime's executor; `fire` runs on a runtime thread. Pending waits are
// dropped with the runtime.
class AsioTaskTimer final : public TaskTimer {
 public:
  explicit AsioTaskTimer(asio::thread_pool::executor_type executor) : timer_(executor) {}
  SteadyTime now() const override { return std::chrono::steady_clock::now(); }
  void wait_until(SteadyTime deadline, std::function<void()> fire) override;

 private:
  asio::steady_timer timer_;
};

// Returns the deadline of the tick after the one scheduled at `scheduled` that fired at `now`:
// one period later, or, when that has passed already, the next point of the same grid after
// `now`, so missed ticks are skipped rather than fired in a burst.
SteadyTime next_tick(SteadyTime scheduled, SteadyDuration period, SteadyTime now);

// Runs `tick` once `start_delay` has passed and then every `period` on the grid counted from that
// first tick, skipping missed ticks; each tick's work finishes before the next tick is awaited.
// Runs for as long as the timer delivers.
void run_periodic(std::shared_ptr<TaskTimer> timer, SteadyDuration start_delay,
                  SteadyDuration period, std::function<void()> tick);

}  // namespace talmo::pet
