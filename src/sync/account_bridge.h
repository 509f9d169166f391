// The sync runner seen from the account subsystem: the signed-in session read from the
// credential vault, and the sync lock, cycle and requests that sign-in and sign-out use.
// Thread-safe.
#pragma once

#include <memory>

#include "auth/sync_access.h"
#include "host/app_handle.h"
#include "host/credential_vault.h"
#include "sync/runner.h"

namespace talmo::sync {

// Reads the session afresh on each load; clearing tells every window ("auth://changed").
class VaultSessionSource final : public SessionSource {
 public:
  VaultSessionSource(std::shared_ptr<host::CredentialVault> vault, host::AppHandle& app)
      : vault_(std::move(vault)), app_(app) {}
  std::optional<SyncAccount> load() override;
  void clear() override;

 private:
  const std::shared_ptr<host::CredentialVault> vault_;
  host::AppHandle& app_;
};

class RunnerSyncAccess final : public auth::SyncAccess {
 public:
  explicit RunnerSyncAccess(std::shared_ptr<SyncRunner> runner) : runner_(std::move(runner)) {}
  bool try_acquire(bool stamp_start) override;
  void release() override;
  void record_outcome(bool success) override;
  std::optional<std::string> run_cycle(const auth::StoredSession& session) override;
  void request_sync(std::string_view reason) override;
  void reset_backoff() override;

 private:
  const std::shared_ptr<SyncRunner> runner_;
};

}  // namespace talmo::sync
