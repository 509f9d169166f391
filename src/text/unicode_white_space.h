// Trimming of Unicode White_Space at both ends of UTF-8 text, as every edit and import of a card
// does before storing its word, meaning and example. Pure functions, thread-safe.
#pragma once

#include <string_view>

namespace talmo::text {

// Returns the part of `text` without the characters of the Unicode White_Space property at its
// start and end (inner white space stays). Never fails; bytes that are not valid UTF-8 are kept.
std::string_view trim_unicode_white_space(std::string_view text);

// True when `text` holds a character of the Unicode White_Space property anywhere.
bool contains_unicode_white_space(std::string_view text);

}  // namespace talmo::text
