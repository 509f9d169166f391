// Code points that must not reach a single line of text as they are: they end or restyle the
// line wherever it is shown (a log file, a terminal, a message). Pure.
#pragma once

namespace talmo::text {

// C0 controls, DEL, C1 controls (NEL and the 8-bit escapes among them), and the Unicode line and
// paragraph separators.
constexpr bool is_control_or_line_separator(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

}  // namespace talmo::text
