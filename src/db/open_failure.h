// Why the database start-up failed, as far as the user can act on it: another program holds the
// file, the file is no database, the folder or file cannot be written, the disk is full, a file
// stands where the data folder should be. Sorted by the numbers the error carries: SQLite's
// result codes and the system's error numbers.
#pragma once

#include "error/app_error.h"

namespace talmo::db {

enum class OpenFailure { kLocked, kNotDatabase, kReadOnly, kDiskFull, kNotFolder, kOther };

OpenFailure classify_open_failure(const AppError& error);

}  // namespace talmo::db
