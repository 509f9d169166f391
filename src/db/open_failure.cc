#include "db/open_failure.h"

#include <sqlite3.h>

#include <cerrno>

#include "error/disk_full.h"

namespace talmo::db {
namespace {

OpenFailure from_system(int number) {
  switch (number) {
    case EROFS:
    case EACCES:
    case EPERM:
      return OpenFailure::kReadOnly;
    case ENOTDIR:
      return OpenFailure::kNotFolder;
    default:
      return OpenFailure::kOther;
  }
}

}  // namespace

OpenFailure classify_open_failure(const AppError& error) {
  if (is_disk_full(error.fault_codes())) return OpenFailure::kDiskFull;
  const FaultCodes codes = error.fault_codes();
  // The extended code's low byte is its primary code.
  switch (codes.sqlite & 0xff) {
    case SQLITE_BUSY:
      return OpenFailure::kLocked;
    case SQLITE_NOTADB:
      return OpenFailure::kNotDatabase;
    case SQLITE_READONLY:
      return OpenFailure::kReadOnly;
    case SQLITE_CANTOPEN: {
      // A file that cannot be opened is one the user cannot write, unless the system says why.
      const OpenFailure why = from_system(codes.system);
      return why == OpenFailure::kOther ? OpenFailure::kReadOnly : why;
    }
    case SQLITE_OK:  // not SQLite's: the folder, for one
    case SQLITE_IOERR:
      // An I/O error (a write, the shared-memory file, a sync ...) says more in its errno.
      return from_system(codes.system);
    default:
      return OpenFailure::kOther;
  }
}

}  // namespace talmo::db
