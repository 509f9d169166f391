// The sync status: the outcome of the latest attempt that was not skipped, kept in memory only
// and announced to every window as "sync://status-changed". Thread-safe: a reader-writer lock
// held only to copy the value in or out.
#pragma once

#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>

#include "host/app_handle.h"
#include "host/json.h"
#include "sync/trigger.h"
#include "time/clock.h"

namespace talmo::sync {

inline constexpr std::string_view kSyncStatusEvent = "sync://status-changed";

struct SyncStatus {
  std::int64_t last_attempt_at_ms = 0;
  bool ok = false;
  std::optional<std::string> last_error;
};

// {last_attempt_at_ms, ok, last_error} in that order; a missing error is null.
Json to_json(const SyncStatus& status);

class SyncStatusState {
 public:
  void set(const SyncStatus& status);
  // Nothing until the first attempt has been published.
  std::optional<SyncStatus> get() const;

 private:
  mutable std::shared_mutex mu_;
  std::optional<SyncStatus> status_;  // guarded by mu_
};

// Stores and announces the status of `outcome`, stamped with `clock`'s time; a skipped attempt
// or a missing state publishes nothing.
void publish_sync_status(host::AppHandle& app, SyncStatusState* state, const Clock& clock,
                         const SyncRunOutcome& outcome);

}  // namespace talmo::sync
