// The pronunciation manifest fetched from the media store.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "audio/manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)talmo::audio::parse_manifest(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
