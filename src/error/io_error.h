// io_error: AppError Io for a failed operating-system call, with the system's text and its error
// number, as in "No such file or directory (os error 2)". Pure; thread-safe.
#pragma once

#include <string>
#include <system_error>

#include "error/app_error.h"

namespace talmo {

inline AppError io_error(const std::error_code& error) {
  return AppError::io(error.message() + " (os error " + std::to_string(error.value()) + ")");
}

}  // namespace talmo
