/*
 * Keeps a periodic task going as a chain of single waits: when one fires, its callback works out
 * the next deadline, runs the tick and starts the next wait. The pending callback shares ownership
 * of the timer and the tick, so both live as long as the chain.
 */
#include "pet/periodic_task.h"

namespace talmo::pet {
namespace {

void schedule_tick(const std::shared_ptr<TaskTimer>& timer, SteadyTime deadline,
                   SteadyDuration period, std::shared_ptr<const std::function<void()>> tick) {
  timer->wait_until(deadline, [timer, deadline, period, tick] {
    // Taken before the tick runs, so the tick's own duration does not count as lateness here.
    const SteadyTime next = next_tick(deadline, period, timer->now());
    (*tick)();
    schedule_tick(timer, next, period, tick);
  });
}

}  // namespace

void AsioTaskTimer::wait_until(SteadyTime deadline, std::function<void()> fire) {
  timer_.expires_at(deadline);
  timer_.async_wait([fire = std::move(fire)](const std::error_code& error) {
    // A cancelled wait arrives with an error; not firing ends the chain.
    if (!error) fire();
  });
}

SteadyTime next_tick(SteadyTime scheduled, SteadyDuration period, SteadyTime now) {
  const SteadyTime on_time = scheduled + period;
  if (on_time > now) return on_time;
  // Scheduled at 0 with period 10 and now 25: 25 + 10 - 5 = 30, still on the grid.
  return now + period - (now - scheduled) % period;
}

void run_periodic(std::shared_ptr<TaskTimer> timer, SteadyDuration start_delay,
                  SteadyDuration period, std::function<void()> tick) {
  const SteadyTime first = timer->now() + start_delay;
  schedule_tick(timer, first, period,
                std::make_shared<const std::function<void()>>(std::move(tick)));
}

}  // namespace talmo::pet
