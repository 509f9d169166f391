// LocalSyncAccess: the SyncAccess of a build whose sync cycle is not wired in yet. It keeps the
// in-flight flag, and its "cycle" succeeds only when nothing waits for upload, so sign-out and an
// account switch never drop unpushed events or cards. Thread-safe.
#pragma once

#include <memory>
#include <mutex>

#include "auth/sync_access.h"
#include "db/pool.h"

namespace talmo::auth {

class LocalSyncAccess final : public SyncAccess {
 public:
  explicit LocalSyncAccess(std::shared_ptr<db::DbPool> pool) : pool_(std::move(pool)) {}

  bool try_acquire(bool stamp_start) override;
  void release() override;
  void record_outcome(bool success) override;
  std::optional<std::string> run_cycle(const StoredSession& session) override;
  void request_sync(std::string_view reason) override;

 private:
  const std::shared_ptr<db::DbPool> pool_;
  std::mutex mu_;
  bool in_flight_ = false;  // guarded by mu_
};

}  // namespace talmo::auth
