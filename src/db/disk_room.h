// Whether the disk under the data folder can take the writes a start makes. A start over a
// database whose write-ahead log and shared-memory files are left from an earlier run writes
// nothing, so on a full disk it would come up and then fail every write; this check makes it fail
// as a start without those files does.
#pragma once

#include <filesystem>

#include "error/result.h"

namespace talmo::db {

// Allocates, then removes, a file in `folder` as large as the shared-memory index and a few log
// pages. Errors: Io with the system's error number (ENOSPC on a full disk).
Status check_room_to_write(const std::filesystem::path& folder);

}  // namespace talmo::db
