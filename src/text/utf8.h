// Reading UTF-8 text one code point at a time, strictly (no overlong forms, no surrogates,
// nothing above U+10FFFF). Pure.
#pragma once

#include <optional>
#include <string_view>

namespace talmo::text {

// Takes the first code point off `text` and returns it; when `text` starts with a byte sequence
// that is not valid UTF-8, takes one byte off and returns nothing. `text` must not be empty.
std::optional<char32_t> take_code_point(std::string_view& text);

// True when all of `text` is valid UTF-8.
bool is_valid_utf8(std::string_view text);

}  // namespace talmo::text
