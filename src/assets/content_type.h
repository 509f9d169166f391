// The content type of an embedded asset. Pure.
#pragma once

#include <string_view>

namespace talmo::assets {

// Decided on the requested path: unless it ends in ".svg", a type recognised from the bytes'
// signature wins (PNG, JPEG, GIF, WebP, WOFF, WOFF2, MP3, ...); otherwise the extension decides,
// and an unknown one means "text/html".
std::string_view content_type_for(std::string_view requested_path, std::string_view bytes);

}  // namespace talmo::assets
