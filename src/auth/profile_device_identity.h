// The device identity that sign-in sends for this user profile (device/device_identity.h), with
// the profile's credential vault telling whether it holds a session. Thread-safe as the vault is.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "device/device_identity.h"
#include "error/result.h"
#include "host/credential_vault.h"

namespace talmo::auth {

using DeviceIdentity = std::function<Result<std::string>(const std::filesystem::path&)>;

// read_machine_guid over `sources`, the profile holding a session when `vault` has a usable one.
DeviceIdentity profile_device_identity(std::shared_ptr<host::CredentialVault> vault,
                                       device::DeviceIdentitySources sources);

}  // namespace talmo::auth
