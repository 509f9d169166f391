#include "sync/trigger.h"

#include <algorithm>

namespace talmo::sync {

std::chrono::seconds sync_cooldown(std::uint32_t failures) {
  if (failures == 0) return std::chrono::seconds(15);
  return scheduler_pause(failures);
}

std::chrono::seconds scheduler_pause(std::uint32_t failures) {
  const std::uint32_t exponent = std::min<std::uint32_t>(failures, 10);
  return std::chrono::seconds(std::min<std::uint32_t>(300u << exponent, 3600u));
}

bool SyncTriggerState::try_start(SteadyTime now) {
  std::lock_guard lock(mu_);
  if (in_flight_) return false;
  if (last_started_) {
    const auto elapsed =
        std::max(std::chrono::duration_cast<std::chrono::seconds>(now - *last_started_),
                 std::chrono::seconds(0));
    if (elapsed < sync_cooldown(consecutive_failures_)) return false;
  }
  in_flight_ = true;
  last_started_ = now;
  return true;
}

bool SyncTriggerState::try_acquire(std::optional<SteadyTime> stamp) {
  std::lock_guard lock(mu_);
  if (in_flight_) return false;
  in_flight_ = true;
  if (stamp) last_started_ = stamp;
  return true;
}

void SyncTriggerState::release() {
  std::lock_guard lock(mu_);
  in_flight_ = false;
}

void SyncTriggerState::record_outcome(bool success) {
  std::lock_guard lock(mu_);
  in_flight_ = false;
  consecutive_failures_ = success ? 0 : consecutive_failures_ + 1;
}

void SyncTriggerState::reset_backoff() {
  std::lock_guard lock(mu_);
  consecutive_failures_ = 0;
  last_started_.reset();
}

std::uint32_t SyncTriggerState::consecutive_failures() const {
  std::lock_guard lock(mu_);
  return consecutive_failures_;
}

bool SyncTriggerState::in_flight() const {
  std::lock_guard lock(mu_);
  return in_flight_;
}

}  // namespace talmo::sync
