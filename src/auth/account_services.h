// AccountServices: what the account commands share, registered once at setup: the service
// client, the credential vault, the sync subsystem's lock and cycle, the system opener, the device
// identity and the Google settings. Tests build it over fakes. Thread-safe as its parts are.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "auth/client.h"
#include "auth/profile_device_identity.h"
#include "auth/sync_access.h"
#include "error/result.h"
#include "host/credential_vault.h"
#include "host/opener.h"

namespace talmo::auth {

struct GoogleSettings {
  std::string authorization_url;  // Google's authorization endpoint
  std::string client_id;
  // How long the loopback listener waits for the browser.
  std::chrono::milliseconds deadline{300000};
};

struct AccountServices {
  std::shared_ptr<const AccountClient> client;
  std::shared_ptr<host::CredentialVault> vault;
  std::shared_ptr<SyncAccess> sync;
  std::shared_ptr<host::Opener> opener;
  // The device identity for the application-data folder (profile_device_identity.h).
  DeviceIdentity device_identity;
  GoogleSettings google;
  LockWait lock_wait;
};

}  // namespace talmo::auth
