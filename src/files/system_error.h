// Turning an operating-system failure into the Io error. Stateless; safe from any thread.
#pragma once

#include <cerrno>
#include <system_error>

#include "error/app_error.h"

namespace talmo::files {

// Io carrying the system's own text and number for `error`; the number lets a full disk be told
// as one.
inline AppError io_error(const std::error_code& error) { return AppError::io(error); }

// Io for the current errno; call it right after the failing system call.
inline AppError last_system_error() { return io_error({errno, std::system_category()}); }

}  // namespace talmo::files
