#include "shell/account_setup.h"

#include <cstdlib>

#include "auth/account_services.h"
#include "auth/google_sign_in.h"
#include "auth/profile_device_identity.h"
#include "device/device_identity.h"
#include "http/base_url.h"
#include "http/http_client.h"
#include "shell/keychain_vault.h"
#include "shell/system_opener.h"
#include "talmo/build_settings.h"

namespace talmo::shell {
namespace {

// The duck clips and the Lottie player of the web interface, when it carries them.
auth::CallbackAssets callback_assets(const assets::AssetCatalog& catalog) {
  return {catalog.expand("/lottie-player.js").value_or(""),
          catalog.expand("/image/duck/happy.json").value_or(""),
          catalog.expand("/image/duck/hungry.json").value_or("")};
}

// The build's client identifier; a test run names its own in "TALMO_GOOGLE_CLIENT_ID" (the
// identifier is public: it only names the program to Google's page).
std::string google_client_id() {
  const char* override_value = std::getenv("TALMO_GOOGLE_CLIENT_ID");
  if (override_value != nullptr && *override_value != '\0') return override_value;
  return std::string(build::kGoogleClientId);
}

}  // namespace

void register_account_states(commands::ManagedStates& states, const assets::AssetCatalog& catalog) {
  states.manage(std::make_shared<http::HttpClient>(http::kSharedClientOptions));
  auto services = std::make_shared<auth::AccountServices>();
  services->client = std::make_shared<auth::AccountClient>(http::api_base_url());
  services->vault = std::make_shared<KeychainVault>();
  services->opener = std::make_shared<SystemOpener>();
  services->device_identity =
      auth::profile_device_identity(services->vault, device::system_identity_sources());
  services->google = {http::base_url_setting(build::kGoogleAuthUrl, "TALMO_GOOGLE_AUTH_URL"),
                      google_client_id()};
  states.manage(std::move(services));
  states.manage(std::make_shared<auth::GoogleSignIn>(callback_assets(catalog)));
}

void cancel_account_waits(const commands::ManagedStates& states) {
  if (const auto google = states.get<auth::GoogleSignIn>()) google->close();
}

}  // namespace talmo::shell
