#include "speech/wav_file.h"

namespace talmo::speech {
namespace {

// WAV is little-endian whatever the machine.
void put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string wav_bytes(std::span<const std::int16_t> samples, int sample_rate) {
  constexpr std::uint32_t kHeaderBytes = 44;
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(sample_rate);
  std::string out;
  out.reserve(kHeaderBytes + data_bytes);
  out += "RIFF";
  put(out, kHeaderBytes - 8 + data_bytes, 4);
  out += "WAVEfmt ";
  put(out, 16, 4);        // format chunk size
  put(out, 1, 2);         // PCM
  put(out, 1, 2);         // mono
  put(out, rate, 4);      // samples per second
  put(out, rate * 2, 4);  // bytes per second
  put(out, 2, 2);         // bytes per frame
  put(out, 16, 2);        // bits per sample
  out += "data";
  put(out, data_bytes, 4);
  for (const std::int16_t sample : samples) put(out, static_cast<std::uint16_t>(sample), 2);
  return out;
}

}  // namespace talmo::speech
