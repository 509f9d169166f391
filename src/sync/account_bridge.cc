#include "sync/account_bridge.h"

#include <chrono>

#include "auth/session.h"

namespace talmo::sync {

std::optional<SyncAccount> VaultSessionSource::load() {
  const std::optional<auth::StoredSession> session = auth::load_session(*vault_);
  if (!session) return std::nullopt;
  return SyncAccount{.token = session->token, .email = session->email};
}

void VaultSessionSource::clear() { auth::clear_session(*vault_, app_); }

bool RunnerSyncAccess::try_acquire(bool stamp_start) {
  return runner_->trigger().try_acquire(stamp_start ? std::optional(runner_->steady_now())
                                                    : std::nullopt);
}

void RunnerSyncAccess::release() { runner_->trigger().release(); }

void RunnerSyncAccess::record_outcome(bool success) { runner_->trigger().record_outcome(success); }

std::optional<std::string> RunnerSyncAccess::run_cycle(const auth::StoredSession& session) {
  const CycleStatus cycle =
      runner_->run_held_cycle({.token = session.token, .email = session.email});
  if (cycle) return std::nullopt;
  return cycle.error().debug();
}

void RunnerSyncAccess::request_sync(std::string_view reason) { runner_->request_sync(reason); }

void RunnerSyncAccess::reset_backoff() { runner_->trigger().reset_backoff(); }

}  // namespace talmo::sync
