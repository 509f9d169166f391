// GoogleSignIn: the Google sign-in flow and its process-wide slot (at most one flow at a time).
// run() opens the system browser at Google's page, waits on the loopback listener for the
// redirect, exchanges the code with its PKCE verifier at the web service and then completes the
// sign-in like e-mail sign-in. cancel() ends a waiting flow within half a second; the shell also
// calls it at quit so no task waits for a browser that will not come. Thread-safe.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "auth/account_services.h"
#include "auth/callback_page.h"
#include "auth/session.h"
#include "db/pool.h"
#include "host/app_handle.h"

namespace talmo::auth {

// Whether this build can offer Google sign-in: it has a client identifier.
bool google_sign_in_enabled(const AccountServices& services);

class GoogleSignIn {
 public:
  explicit GoogleSignIn(CallbackAssets assets = {}) : assets_(std::move(assets)) {}

  // Errors: Auth "oauth_unavailable" (the build has no client identifier), "oauth_in_progress",
  // "oauth_browser_failed", "oauth_cancelled",
  // "oauth_state_mismatch", "keychain"; Network "network"; the service's reasons; Io when the
  // device identity cannot be read; those of the account switch guard.
  Result<AuthStatus> run(AccountServices& services, host::AppHandle& app, db::DbPool& pool,
                         const std::optional<Json>& utm);

  // Sets the waiting flow's cancel flag; nothing when no flow runs.
  void cancel();
  // cancel(), and every later run fails at once with "oauth_cancelled" (the program is ending).
  void close();

 private:
  Result<AuthStatus> run_flow(AccountServices& services, host::AppHandle& app, db::DbPool& pool,
                              const std::optional<Json>& utm, const std::atomic<bool>& cancelled);

  const CallbackAssets assets_;
  std::mutex mu_;
  std::shared_ptr<std::atomic<bool>> flow_;  // guarded by mu_; the running flow's cancel flag
  bool closed_ = false;                      // guarded by mu_
};

}  // namespace talmo::auth
