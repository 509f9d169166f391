#include "sync/runner.h"

#include "logging/logging.h"
#include "sync/cycle.h"
#include "sync/state.h"

namespace talmo::sync {
namespace {

constexpr std::string_view kRootTarget = "talmo_lib";
constexpr std::string_view kTriggerTarget = "talmo_lib::sync::trigger";

// Clears the lock on every way out of a run: with the outcome's count, or without one.
class HeldLock {
 public:
  explicit HeldLock(SyncTriggerState& trigger) : trigger_(trigger) {}
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  ~HeldLock() {
    if (!done_) trigger_.release();
  }
  void record(bool success) {
    trigger_.record_outcome(success);
    done_ = true;
  }

 private:
  SyncTriggerState& trigger_;
  bool done_ = false;
};

// A held run must not stamp the cooldown: the sync the user's confirmation asks for would wait.
// A failed read leaves the decision to the cycle, which reads the flag again.
bool awaiting_confirmation(db::DbPool& pool) {
  Result<db::PooledConnection> lease = pool.acquire();
  if (!lease) return false;
  const Result<bool> pending = confirmation_pending(**lease);
  return pending && *pending;
}

// What a finished cycle tells the status line. A cycle stopped for the account (changed under
// it, or not yet confirmed) made no attempt worth showing: skipped.
SyncRunOutcome outcome_of(const CycleStatus& cycle) {
  if (cycle) return {.kind = SyncRunOutcomeKind::kSynced, .message = {}};
  const SyncCycleError& error = cycle.error();
  switch (error.kind()) {
    case SyncCycleError::Kind::kSessionInvalid:
      return {.kind = SyncRunOutcomeKind::kSessionExpired, .message = {}};
    case SyncCycleError::Kind::kUnreachable:
      return {.kind = SyncRunOutcomeKind::kUnreachable, .message = error.text()};
    case SyncCycleError::Kind::kLocal:
      return {.kind = SyncRunOutcomeKind::kLocalError, .message = error.text()};
    case SyncCycleError::Kind::kAccountChanged:
    case SyncCycleError::Kind::kAwaitingConfirmation:
      return {};
  }
  return {};
}

}  // namespace

CycleStatus SyncRunner::run_cycle(const SyncAccount& account) {
  const std::shared_ptr<SessionSource> sessions = parts_.sessions;
  const SyncContext context{.pool = *parts_.pool,
                            .clock = parts_.clock,
                            .transport = parts_.connect(account.token),
                            .account_current = [sessions, account] {
                              const std::optional<SyncAccount> now = sessions->load();
                              return now && now->email == account.email &&
                                     now->token == account.token;
                            }};
  return run_sync_cycle(context, account.email);
}

SyncRunOutcome SyncRunner::run_sync_once() {
  const std::optional<SyncAccount> account = parts_.sessions->load();
  if (!account || !parts_.pool || !parts_.trigger) return {};
  if (awaiting_confirmation(*parts_.pool)) {
    logging::logger(kTriggerTarget)->debug("sync held: the signed-in account awaits confirmation");
    return {};
  }
  if (!parts_.trigger->try_start(steady_now())) return {};
  HeldLock lock(*parts_.trigger);

  const CycleStatus cycle = run_cycle(*account);
  const SyncRunOutcome outcome = outcome_of(cycle);
  switch (outcome.kind) {
    case SyncRunOutcomeKind::kSynced:
      lock.record(true);
      break;
    case SyncRunOutcomeKind::kSessionExpired: {
      const std::optional<SyncAccount> stored = parts_.sessions->load();
      if (stored && stored->token == account->token) parts_.sessions->clear();
      lock.record(true);
      break;
    }
    case SyncRunOutcomeKind::kUnreachable:
      logging::logger(kRootTarget)->warn("sync cycle unreachable: {}", outcome.message);
      lock.record(false);
      break;
    case SyncRunOutcomeKind::kLocalError:
      logging::logger(kRootTarget)->error("sync cycle local error: {}", outcome.message);
      lock.record(false);
      break;
    case SyncRunOutcomeKind::kSkipped:
      if (cycle.error().kind() == SyncCycleError::Kind::kAccountChanged) {
        logging::logger(kTriggerTarget)->info("sync run stopped: the account changed");
      }
      break;
  }
  return outcome;
}

CycleStatus SyncRunner::run_held_cycle(const SyncAccount& account) {
  CycleStatus cycle = run_cycle(account);
  publish(outcome_of(cycle));
  return cycle;
}

void SyncRunner::publish(const SyncRunOutcome& outcome) {
  publish_sync_status(parts_.app, parts_.status.get(), parts_.clock, outcome);
}

void SyncRunner::request_sync(std::string_view reason) {
  logging::logger(kTriggerTarget)->debug("sync triggered: {}", reason);
  if (run_waiting_.exchange(true)) return;
  parts_.spawn([self = shared_from_this()] {
    self->run_waiting_ = false;
    self->publish(self->run_sync_once());
  });
}

void SyncRunner::schedule_sync_after_review() {
  const std::uint64_t generation = after_review_generation_.fetch_add(1) + 1;
  std::lock_guard lock(review_timer_mu_);
  const std::weak_ptr<SyncRunner> weak = weak_from_this();
  parts_.review_timer->wait_until(
      parts_.review_timer->now() + kAfterReviewDelay, [weak, generation] {
        const std::shared_ptr<SyncRunner> self = weak.lock();
        if (self && self->after_review_generation_.load() == generation) {
          self->request_sync("after_review");
        }
      });
}

void SyncRunner::start_scheduler() {
  schedule_tick(parts_.scheduler_timer->now() + kFirstScheduledSync);
}

void SyncRunner::schedule_tick(SteadyTime deadline) {
  const std::weak_ptr<SyncRunner> weak = weak_from_this();
  parts_.scheduler_timer->wait_until(deadline, [weak] {
    const std::shared_ptr<SyncRunner> self = weak.lock();
    if (!self) return;
    self->publish(self->run_sync_once());
    const std::uint32_t failures = self->parts_.trigger->consecutive_failures();
    self->schedule_tick(self->parts_.scheduler_timer->now() + scheduler_pause(failures));
  });
}

}  // namespace talmo::sync
