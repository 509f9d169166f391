// The log target of the pronunciation-audio warnings.
#pragma once

#include <memory>

#include "logging/logging.h"

namespace talmo::audio {

inline std::shared_ptr<spdlog::logger> tts_log() {
  return logging::logger("talmo_lib::commands::tts");
}

}  // namespace talmo::audio
