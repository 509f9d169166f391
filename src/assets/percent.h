// Percent-decoding of URL paths. Pure.
#pragma once

#include <string>
#include <string_view>

namespace talmo::assets {

// Decodes every "%XY" with two hex digits; any other "%" stays as it is.
std::string percent_decode(std::string_view text);

}  // namespace talmo::assets
