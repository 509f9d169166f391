// 16-bit mono PCM as the bytes of a WAV file. Pure.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace talmo::speech {

std::string wav_bytes(std::span<const std::int16_t> samples, int sample_rate);

}  // namespace talmo::speech
