// The device identity sent at sign-in and answered by "get_device_id": each user profile's own,
// kept in the file "device-id" of its application-data folder, so that two profiles of one machine
// signed in to one account are two devices and do not take each other's session. A profile signed
// in under the hashed machine id, which every profile of a machine sent before, keeps that one.
// Safe from any thread; two callers that both create the file race harmlessly, the last write
// winning.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "error/result.h"

namespace talmo::device {

inline constexpr std::string_view kDeviceIdFileName = "device-id";

// Where the identity comes from; tests point these elsewhere.
struct DeviceIdentitySources {
  std::filesystem::path machine_id_file = "/etc/machine-id";
  std::string identifier;  // the application identifier, salting the hash
  // Whether the profile holds a session, which was then made under the hashed machine id; asked
  // only while the profile has no identity of its own. Unset: it holds none.
  std::function<bool()> holds_session;
};

// The system's machine-id file and the build's application identifier, without a session check.
DeviceIdentitySources system_identity_sources();

// Returns the identity in UUID text form (36 characters). Creates `app_data_folder` with its
// parents and returns the trimmed content of its "device-id" file when that is valid text of at
// least 12 bytes. Otherwise writes one there (replacing any content, no line end) and returns it:
// the machine id's hash (see hashed_machine_identity) when the machine has a usable id and the
// profile holds a session, else a new random UUID.
// Errors: Io when the folder cannot be created or the file cannot be written.
Result<std::string> read_machine_guid(const std::filesystem::path& app_data_folder,
                                      const DeviceIdentitySources& sources);

}  // namespace talmo::device
