#include "auth/google_sign_in.h"

#include "auth/launch_page.h"
#include "auth/loopback.h"
#include "auth/oauth.h"
#include "auth/sign_in.h"
#include "logging/logging.h"

namespace talmo::auth {
namespace {

// Under the application-data folder: where the page that hands the address to the browser lives.
constexpr std::string_view kLaunchPageFolder = "sign-in";

// Empties the slot when the flow ends, on every path.
class SlotRelease {
 public:
  SlotRelease(std::mutex& mu, std::shared_ptr<std::atomic<bool>>& slot) : mu_(mu), slot_(slot) {}
  ~SlotRelease() {
    std::lock_guard lock(mu_);
    slot_.reset();
  }
  SlotRelease(const SlotRelease&) = delete;
  SlotRelease& operator=(const SlotRelease&) = delete;

 private:
  std::mutex& mu_;
  std::shared_ptr<std::atomic<bool>>& slot_;
};

Result<CallbackParams> wait_for_browser(AccountServices& services, const CallbackAssets& assets,
                                        const std::filesystem::path& app_data,
                                        const std::atomic<bool>& cancelled, const PkcePair& pkce,
                                        const std::string& state, std::string& redirect) {
  auto listener = LoopbackListener::start(state, assets);
  if (!listener) return listener.error();
  redirect = redirect_uri((*listener)->port());
  const std::string url =
      authorization_url(services.google.authorization_url, services.google.client_id, redirect,
                        pkce.challenge, state);
  const auto page = LaunchPage::write(app_data / kLaunchPageFolder, url);
  if (!page) return page.error();
  if (!services.opener->open_page(page->path())) return AppError::auth("oauth_browser_failed");
  const auto deadline = std::chrono::steady_clock::now() + services.google.deadline;
  return (*listener)->wait(cancelled, deadline);
}

}  // namespace

bool google_sign_in_enabled(const AccountServices& services) {
  return !services.google.client_id.empty();
}

Result<AuthStatus> GoogleSignIn::run(AccountServices& services, host::AppHandle& app,
                                     db::DbPool& pool, const std::optional<Json>& utm) {
  std::shared_ptr<std::atomic<bool>> cancelled;
  {
    std::lock_guard lock(mu_);
    if (closed_) return AppError::auth("oauth_cancelled");
    if (flow_) return AppError::auth("oauth_in_progress");
    flow_ = cancelled = std::make_shared<std::atomic<bool>>(false);
  }
  const SlotRelease release(mu_, flow_);
  return run_flow(services, app, pool, utm, *cancelled);
}

void GoogleSignIn::cancel() {
  std::lock_guard lock(mu_);
  if (flow_) flow_->store(true);
}

void GoogleSignIn::close() {
  std::lock_guard lock(mu_);
  closed_ = true;
  if (flow_) flow_->store(true);
}

Result<AuthStatus> GoogleSignIn::run_flow(AccountServices& services, host::AppHandle& app,
                                          db::DbPool& pool, const std::optional<Json>& utm,
                                          const std::atomic<bool>& cancelled) {
  // Without a client identifier Google's page can only refuse: no browser is sent there.
  if (!google_sign_in_enabled(services)) return AppError::auth("oauth_unavailable");
  const auto folder = app.app_data_dir();
  if (!folder) return AppError::auth("keychain");
  const PkcePair pkce = make_pkce_pair();
  const std::string state = random_hex_token();
  std::string redirect;
  const auto params =
      wait_for_browser(services, assets_, *folder, cancelled, pkce, state, redirect);
  if (!params) return params.error();
  if (params->error || !params->code) return AppError::auth("oauth_cancelled");

  const auto device_id = services.device_identity(*folder);
  if (!device_id) return device_id.error();
  Json body = {{"code", *params->code},
               {"codeVerifier", pkce.verifier},
               {"redirectUri", redirect},
               {"deviceIdHash", *device_id}};
  if (const auto name = local_device_name()) body["deviceName"] = *name;
  if (utm) body["utm"] = *utm;
  const auto session = services.client->post(
      "/api/auth/oauth/google", body, std::nullopt, [](const Json& reply) -> Result<StoredSession> {
        auto token = reply_text(reply, "sessionToken");
        auto email = reply_text(reply, "email");
        if (!token || !email) return AppError::network("network");
        return StoredSession{std::move(*token), std::move(*email)};
      });
  if (!session) return session.error();
  logging::logger("talmo_lib::commands::auth")
      ->info("google sign-in: signing in {}", session->email);
  return complete_sign_in(services, app, pool, session->token, session->email,
                          AccountNamedBy::kService);
}

}  // namespace talmo::auth
