/*
 * Takes one code point at a time off the front of the text, turns it into a piece (itself, an
 * escape or the replacement character) and appends it while the limit allows.
 */
#include "text/one_line.h"

#include <cstdint>
#include <optional>

#include <fmt/format.h>

#include "text/control_chars.h"
#include "text/utf8.h"

namespace talmo::text {
namespace {

constexpr std::string_view kReplacement = "\uFFFD";

std::string escaped(char32_t c) {
  switch (c) {
    case U'\n':
      return "\\n";
    case U'\r':
      return "\\r";
    case U'\t':
      return "\\t";
    default:
      return fmt::format("\\u{{{:04X}}}", static_cast<std::uint32_t>(c));
  }
}

}  // namespace

std::string one_line(std::string_view text, std::size_t max_bytes, std::string_view cut_marker) {
  std::string line;
  while (!text.empty()) {
    const std::string_view before = text;
    const std::optional<char32_t> c = take_code_point(text);
    std::string piece;
    if (!c) {
      piece = kReplacement;
    } else if (is_control_or_line_separator(*c)) {
      piece = escaped(*c);
    } else {
      // `take_code_point` has shortened `text`, so the difference in size is the length of the
      // character just taken.
      piece = before.substr(0, before.size() - text.size());
    }
    // Pieces go in whole or not at all, so no escape is split: with a limit of 4, "abc" and a line
    // feed need 3 + 2 bytes and give "abc" plus the marker. The marker's own bytes come on top of
    // `max_bytes`.
    if (line.size() + piece.size() > max_bytes) {
      line += cut_marker;
      break;
    }
    line += piece;
  }
  return line;
}

}  // namespace talmo::text
