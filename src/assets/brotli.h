// Brotli compression of embedded assets: compressed once at build time, expanded per request.
// Pure and thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talmo::assets {

// Nothing when `compressed` is not a complete Brotli stream.
std::optional<std::string> brotli_expand(std::string_view compressed);

// Best compression; used by the build-time packer and by tests.
std::string brotli_compress(std::string_view plain);

}  // namespace talmo::assets
