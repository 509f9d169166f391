// SyncTriggerState: the one sync lock of the program (a cycle, an account switch's wipe or
// sign-out's last sync is under way) with the last start and the count of failed attempts
// since the last success, which stretch the minimum gap between starts from 15 s up to an hour.
// Thread-safe: one mutex, held only to read and set the three fields.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "pet/periodic_task.h"

namespace talmo::sync {

using SteadyTime = pet::SteadyTime;

// The minimum gap between starts after `failures` failed attempts in a row: 15 s with none, else
// min(300 x 2^min(failures, 10), 3600) s.
std::chrono::seconds sync_cooldown(std::uint32_t failures);
// The periodic scheduler's pause after an attempt: 300 s with no failures, else as the cooldown.
std::chrono::seconds scheduler_pause(std::uint32_t failures);

class SyncTriggerState {
 public:
  // Starts a cycle at `now`: true (the lock is then held and `now` is the last start) unless the
  // lock is held or fewer whole seconds than the cooldown have passed since the last start.
  bool try_start(SteadyTime now);
  // Takes the lock for sign-in or sign-out when it is free; `stamp` also becomes the last start.
  bool try_acquire(std::optional<SteadyTime> stamp);
  // Frees the lock without counting an outcome (the account switch's release).
  void release();
  // Frees the lock and resets (success) or raises the failure count.
  void record_outcome(bool success);
  // Forgets the failures and the last start: the next start is not held back (a sign-in's).
  void reset_backoff();

  std::uint32_t consecutive_failures() const;
  bool in_flight() const;

 private:
  mutable std::mutex mu_;
  std::optional<SteadyTime> last_started_;  // guarded by mu_
  std::uint32_t consecutive_failures_ = 0;  // guarded by mu_
  bool in_flight_ = false;                  // guarded by mu_
};

// The result of one attempt, in this order.
enum class SyncRunOutcomeKind { kSynced, kSessionExpired, kUnreachable, kLocalError, kSkipped };

struct SyncRunOutcome {
  SyncRunOutcomeKind kind = SyncRunOutcomeKind::kSkipped;
  std::string message;  // Unreachable and LocalError: why
};

}  // namespace talmo::sync
