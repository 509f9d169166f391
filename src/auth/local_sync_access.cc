#include "auth/local_sync_access.h"

#include "auth/unpushed_data.h"

namespace talmo::auth {
bool LocalSyncAccess::try_acquire(bool) {
  std::lock_guard lock(mu_);
  if (in_flight_) return false;
  in_flight_ = true;
  return true;
}

void LocalSyncAccess::release() {
  std::lock_guard lock(mu_);
  in_flight_ = false;
}

void LocalSyncAccess::record_outcome(bool) { release(); }

std::optional<std::string> LocalSyncAccess::run_cycle(const StoredSession&) {
  const auto pending = has_unpushed_data(*pool_);
  if (!pending) return "Local(" + pending.error().debug() + ")";
  if (*pending) return std::string("Unreachable(\"no sync cycle in this build\")");
  return std::nullopt;
}

void LocalSyncAccess::request_sync(std::string_view) {}

}  // namespace talmo::auth
