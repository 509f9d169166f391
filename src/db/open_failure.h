// Why the database start-up failed, as far as the user can act on it: another program holds the
// file, the file is no database, the folder or file cannot be written, the disk is full. Read
// from the error's text, which carries SQLite's fixed texts and the system's error numbers.
#pragma once

#include "error/app_error.h"

namespace talmo::db {

enum class OpenFailure { kLocked, kNotDatabase, kReadOnly, kDiskFull, kOther };

OpenFailure classify_open_failure(const AppError& error);

}  // namespace talmo::db
