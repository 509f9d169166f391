// SyncRunner: when sync cycles run. Every attempt passes one gate (signed in, no cycle or sign-in
// wipe under way, the cooldown since the last start over); requests come with a reason, the
// after-review trigger asks 30 s after the last of a burst of reviews, and a periodic scheduler
// tries 15 s after start and then after a pause that grows with failures. Each attempt that was
// not skipped publishes the sync status. Thread-safe; share it as std::shared_ptr.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "db/pool.h"
#include "host/app_handle.h"
#include "pet/periodic_task.h"
#include "sync/client.h"
#include "sync/status.h"
#include "sync/sync_error.h"
#include "sync/trigger.h"
#include "time/clock.h"

namespace talmo::sync {

inline constexpr std::chrono::seconds kFirstScheduledSync{15};
inline constexpr std::chrono::seconds kAfterReviewDelay{30};

struct SyncAccount {
  std::string token;
  std::string email;
};

// Where the runner finds the signed-in session. Thread-safe implementations only.
class SessionSource {
 public:
  virtual ~SessionSource() = default;
  // The stored session, or nothing when signed out.
  virtual std::optional<SyncAccount> load() = 0;
  // Deletes the stored session and tells every window.
  virtual void clear() = 0;
};

struct SyncRunnerParts {
  std::shared_ptr<db::DbPool> pool;
  const Clock& clock;
  host::AppHandle& app;
  std::shared_ptr<SessionSource> sessions;
  // The transport that sends requests with `token` as bearer.
  std::function<SyncTransport(const std::string& token)> connect;
  // Starts a detached task.
  std::function<void(std::function<void()>)> spawn;
  std::shared_ptr<SyncTriggerState> trigger;
  std::shared_ptr<SyncStatusState> status;
  // Also the monotonic clock of the cooldown.
  std::shared_ptr<pet::TaskTimer> scheduler_timer;
  std::shared_ptr<pet::TaskTimer> review_timer;
};

class SyncRunner : public std::enable_shared_from_this<SyncRunner> {
 public:
  explicit SyncRunner(SyncRunnerParts parts) : parts_(std::move(parts)) {}

  // The gate and one cycle. Skipped when signed out, while the signed-in account awaits the
  // user's confirmation, when the lock is held or inside the cooldown, and when the account
  // changed during the run (nothing is counted then). An expired
  // session is cleared (if it is still the one stored) and counts as success; unreachable and
  // local failures are logged and counted.
  SyncRunOutcome run_sync_once();
  // Starts a run task that makes one attempt and publishes its status; returns at once. A run
  // that has not started yet answers every request made before it starts: a flood of requests
  // waits on one task, not one each.
  void request_sync(std::string_view reason);
  // Asks for a sync 30 s from now unless another review comes first.
  void schedule_sync_after_review();
  // Starts the periodic attempts, the first 15 s from now.
  void start_scheduler();
  // One cycle for `account` while the caller holds the lock (sign-out's last sync, the push of an
  // account switch), its outcome published as the status like any attempt's; the caller counts
  // it and frees the lock. An expired session is only reported: the caller decides.
  CycleStatus run_held_cycle(const SyncAccount& account);

  SyncTriggerState& trigger() { return *parts_.trigger; }
  // The monotonic time the cooldown is measured in.
  SteadyTime steady_now() const { return parts_.scheduler_timer->now(); }

 private:
  CycleStatus run_cycle(const SyncAccount& account);
  void publish(const SyncRunOutcome& outcome);
  void schedule_tick(SteadyTime deadline);

  const SyncRunnerParts parts_;
  std::atomic<std::uint64_t> after_review_generation_{0};
  std::atomic<bool> run_waiting_{false};  // a requested run that has not started yet
  std::mutex review_timer_mu_;            // one wait at a time on the review timer
};

}  // namespace talmo::sync
