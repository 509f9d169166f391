// The process-wide logger: one filter over a console output and, when a log folder is given,
// the daily log file. Install it once at start, before any other thread logs; `logger()` is
// thread-safe and may be called before installation (such loggers write nowhere until then).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include <spdlog/logger.h>

#include "logging/filter.h"

namespace talmo::logging {

struct LoggingOptions {
  LogFilter filter = LogFilter::from_variable(nullptr);
  bool colour = true;
  // The log file's folder; nothing means console only.
  std::optional<std::filesystem::path> file_folder;
};

// Keeps the file writer alive; dropping it writes the queued lines and stops the writer thread.
class LoggingGuard {
 public:
  LoggingGuard() = default;
  ~LoggingGuard();
  LoggingGuard(LoggingGuard&& other) noexcept : has_file_(std::exchange(other.has_file_, false)) {}
  LoggingGuard& operator=(LoggingGuard&&) = delete;

  bool has_file() const { return has_file_; }

 private:
  friend LoggingGuard install_logging(const LoggingOptions& options);
  bool has_file_ = false;
};

// Installs the outputs and the filter for every logger, existing and future. When the folder
// cannot be created or the file writer cannot start, logs go to the console only.
LoggingGuard install_logging(const LoggingOptions& options);

// The logger of one target ("talmo_lib::db").
std::shared_ptr<spdlog::logger> logger(std::string_view target);

}  // namespace talmo::logging
