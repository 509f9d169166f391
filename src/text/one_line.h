// Text made safe for one line of a log or a terminal. Pure.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace talmo::text {

// `text` with line breaks and tabs written as \n, \r and \t, other control characters (C0, DEL,
// C1) and the Unicode line and paragraph separators as \u{XXXX}, and bytes that are not valid
// UTF-8 as U+FFFD. When the result would exceed `max_bytes` it is cut there, on a character
// boundary, and ends with `cut_marker`. Text without any of these comes back unchanged, so
// escaping twice changes nothing.
std::string one_line(std::string_view text, std::size_t max_bytes, std::string_view cut_marker);

}  // namespace talmo::text
