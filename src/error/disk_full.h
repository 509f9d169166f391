// Whether a failure came from a full disk, read from the numbers the lower layer gave with it.
// Such a failure crosses to the web interface with the code "DiskFull" whichever kind carries it
// (AppError::code), so that every screen can say so, and ends a start with the full-disk notice.
#pragma once

#include "error/app_error.h"

namespace talmo {

// SQLite's SQLITE_FULL, or an I/O failure whose system error is ENOSPC or EDQUOT.
bool is_disk_full(const FaultCodes& codes);

}  // namespace talmo
