#include "sync/status.h"

#include <mutex>

#include "time/format.h"

namespace talmo::sync {

Json to_json(const SyncStatus& status) {
  return {{"last_attempt_at_ms", status.last_attempt_at_ms},
          {"ok", status.ok},
          {"last_error", status.last_error}};
}

void SyncStatusState::set(const SyncStatus& status) {
  std::unique_lock lock(mu_);
  status_ = status;
}

std::optional<SyncStatus> SyncStatusState::get() const {
  std::shared_lock lock(mu_);
  return status_;
}

void publish_sync_status(host::AppHandle& app, SyncStatusState* state, const Clock& clock,
                         const SyncRunOutcome& outcome) {
  if (!state || outcome.kind == SyncRunOutcomeKind::kSkipped) return;
  SyncStatus status{.last_attempt_at_ms = to_unix_millis(clock.now()),
                    .ok = outcome.kind == SyncRunOutcomeKind::kSynced,
                    .last_error = std::nullopt};
  switch (outcome.kind) {
    case SyncRunOutcomeKind::kSynced:
    case SyncRunOutcomeKind::kSkipped:
      break;
    case SyncRunOutcomeKind::kSessionExpired:
      status.last_error = "session expired";
      break;
    case SyncRunOutcomeKind::kUnreachable:
    case SyncRunOutcomeKind::kLocalError:
      status.last_error = outcome.message;
      break;
  }
  state->set(status);
  app.emit_event(kSyncStatusEvent, to_json(status));
}

}  // namespace talmo::sync
