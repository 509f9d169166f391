// The device identity sent at sign-in and answered by "get_device_id": the hashed machine id
// when the machine has a usable one, else a random UUID kept in the file "device-id" of the
// application-data folder. Safe from any thread; two callers that both create the file race
// harmlessly, the last write winning.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "error/result.h"

namespace talmo::device {

inline constexpr std::string_view kDeviceIdFileName = "device-id";

// Where the identity comes from; tests point these elsewhere.
struct DeviceIdentitySources {
  std::filesystem::path machine_id_file = "/etc/machine-id";
  std::string identifier;  // the application identifier, salting the hash
};

// Returns the identity in UUID text form (36 characters). With a usable machine id it is that
// id's hash (see hashed_machine_identity) and nothing is written. Otherwise: creates
// `app_data_folder` with its parents, returns the trimmed content of its "device-id" file when
// that is valid text of at least 12 bytes, and else writes a new random UUID there (replacing
// any content, no line end) and returns it.
// Errors: Io when the folder cannot be created or the file cannot be written.
Result<std::string> read_machine_guid(const std::filesystem::path& app_data_folder,
                                      const DeviceIdentitySources& sources);

// The same with the system's machine-id file and the build's application identifier.
Result<std::string> read_machine_guid(const std::filesystem::path& app_data_folder);

}  // namespace talmo::device
