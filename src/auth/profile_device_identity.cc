/*
 * Ties the machine identity lookup to one profile by letting the lookup ask that profile's vault
 * about a session.
 */
#include "auth/profile_device_identity.h"

#include <utility>

#include "auth/session.h"

namespace talmo::auth {

DeviceIdentity profile_device_identity(std::shared_ptr<host::CredentialVault> vault,
                                       device::DeviceIdentitySources sources) {
  // Replaces any holds_session the caller set. The vault is read at each call, not here, and the
  // lambda shares its ownership.
  sources.holds_session = [vault = std::move(vault)] { return load_session(*vault).has_value(); };
  return [sources = std::move(sources)](const std::filesystem::path& folder) {
    return device::read_machine_guid(folder, sources);
  };
}

}  // namespace talmo::auth
