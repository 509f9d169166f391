// LogCapture: records the lines one log target writes while it lives, as "<level> <target>:
// <message>\n", e.g. "error talmo_lib: tray pause read: ...". The target's logger keeps its
// level filter. Create it before the code under test logs; thread-safe while it lives.
#pragma once

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <spdlog/sinks/ostream_sink.h>

#include "logging/logging.h"

namespace talmo::testing {

class LogCapture {
 public:
  explicit LogCapture(std::string_view target)
      : logger_(logging::logger(target)),
        sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_)) {
    sink_->set_pattern("%l %n: %v");
    logger_->sinks().push_back(sink_);
  }
  ~LogCapture() {
    auto& sinks = logger_->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string lines() const { return stream_.str(); }

 private:
  std::ostringstream stream_;
  std::shared_ptr<spdlog::logger> logger_;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
};

}  // namespace talmo::testing
