/*
 * Finds or makes one identity per application-data folder. The kept file is tried first; only when
 * it holds nothing usable is the session question asked, and the machine id is read only if the
 * answer is yes. A random UUID is the last resort. A newly chosen identity is written to the file
 * before it is returned, so later calls take the first path.
 */
#include "device/device_identity.h"

#include <uuid/uuid.h>

#include <optional>
#include <system_error>

#include "db/card_uid.h"
#include "device/machine_id.h"
#include "files/read_file.h"
#include "files/replace_file.h"
#include "files/system_error.h"
#include "talmo/build_settings.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace talmo::device {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMinimumIdentityBytes = 12;

// An unreadable machine-id file counts as a missing one, so the caller falls back to a random
// identity.
std::optional<std::string> machine_identity(const DeviceIdentitySources& sources) {
  const Result<std::optional<std::string>> content =
      files::read_file_if_exists(sources.machine_id_file);
  if (!content.ok() || !content->has_value()) return std::nullopt;
  return hashed_machine_identity(**content, sources.identifier);
}

// The kept identity, when the file holds one; a missing or unreadable file holds none.
std::optional<std::string> stored_identity(const fs::path& file) {
  const Result<std::optional<std::string>> content = files::read_file_if_exists(file);
  if (!content.ok() || !content->has_value() || !text::is_valid_utf8(**content)) {
    return std::nullopt;
  }
  const std::string_view identity = text::trim_white_space(**content);
  // The length is measured after trimming, so blanks cannot pad a short text to 12 bytes.
  if (identity.size() < kMinimumIdentityBytes) return std::nullopt;
  return std::string(identity);
}

std::string random_uuid_text() {
  db::Uuid bytes;
  // libuuid writes 16 bytes here, so db::Uuid must hold that many.
  uuid_generate_random(bytes.data());
  return db::format_uuid(bytes);
}

}  // namespace

DeviceIdentitySources system_identity_sources() {
  // holds_session stays unset, and until the caller sets it the machine's identity is not used.
  return {.identifier = std::string(build::kIdentifier)};
}

Result<std::string> read_machine_guid(const fs::path& app_data_folder,
                                      const DeviceIdentitySources& sources) {
  std::error_code error;
  fs::create_directories(app_data_folder, error);
  if (error) return files::io_error(error);

  const fs::path file = app_data_folder / kDeviceIdFileName;
  if (std::optional<std::string> identity = stored_identity(file)) return *identity;

  // A signed-in profile of an earlier version sent the machine's identity; its session is kept
  // under that identity, so the profile keeps it.
  std::optional<std::string> identity;
  if (sources.holds_session && sources.holds_session()) identity = machine_identity(sources);
  if (!identity) identity = random_uuid_text();
  // An identity that cannot be kept is not returned, since the next call could make a different
  // one.
  if (Status written = files::replace_file(file, *identity); !written.ok()) {
    return std::move(written).error();
  }
  return *identity;
}

}  // namespace talmo::device
