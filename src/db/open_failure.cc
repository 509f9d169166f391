#include "db/open_failure.h"

#include <cerrno>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace talmo::db {
namespace {

bool has(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The suffix AppError::io gives the system's error number.
std::string os_error(int number) { return fmt::format("(os error {})", number); }

}  // namespace

OpenFailure classify_open_failure(const AppError& error) {
  const std::string text = error.message();
  if (has(text, "database is locked")) return OpenFailure::kLocked;
  if (has(text, "file is not a database")) return OpenFailure::kNotDatabase;
  if (has(text, "database or disk is full") || has(text, os_error(ENOSPC))) {
    return OpenFailure::kDiskFull;
  }
  if (has(text, "readonly database") || has(text, "unable to open database file") ||
      has(text, os_error(EROFS)) || has(text, os_error(EACCES))) {
    return OpenFailure::kReadOnly;
  }
  return OpenFailure::kOther;
}

}  // namespace talmo::db
