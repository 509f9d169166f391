// Whether the text of a chosen file reads as text at all. A picture or other binary file renamed
// .csv decodes to NUL bytes, replacement characters (U+FFFD, where a byte sequence was not
// UTF-8) and control characters; such content is refused before any row is made. Pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talmo::import {

// The first reason `content` is not text, naming its line (1-based) and what was found there, e.g.
// "line 1 holds a NUL byte"; nothing when every character may stand in a CSV file (tab, line
// feed and carriage return are the only control characters allowed). Bytes that are not UTF-8
// count like U+FFFD.
std::optional<std::string> binary_content_reason(std::string_view content);

}  // namespace talmo::import
