// Unicode Normalization Form C for text that enters the store, so that "café" typed with one
// precomposed letter and pasted with a combining accent is the same word. Pure, thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace talmo::text {

// True when every byte of `text` is ASCII: such text is in Normalization Form C already.
bool is_ascii(std::string_view text);

// `text` in Normalization Form C (canonical composition, no compatibility mappings), as owned
// text. Byte sequences that are not valid UTF-8 come out as U+FFFD.
std::string to_nfc(std::string_view text);

// The number of code points in `text`, which must be valid UTF-8.
std::size_t count_code_points(std::string_view text);

}  // namespace talmo::text
