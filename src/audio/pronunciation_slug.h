// The name under which the media store keeps a word's recording. Pure.
#pragma once

#include <string>
#include <string_view>

namespace talmo::audio {

// `word` exactly as received, lower-cased: runs of ASCII letters and digits joined by single "_";
// every other character (non-ASCII ones included) only separates. "Ice-cream" gives "ice_cream",
// "café" gives "caf", a word without ASCII letters or digits gives "".
std::string pronunciation_slug(std::string_view word);

}  // namespace talmo::audio
