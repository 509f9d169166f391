/*
 * Scans the nesting in a flat loop before the parser sees the text, so a value past the limit is
 * never built.
 */
#include "text/bounded_json.h"

namespace talmo::text {

bool nests_deeper_than(std::string_view text, int max_depth) {
  int depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (const char c : text) {
    if (in_string) {
      // A backslash covers one character: `\"` keeps the string open, while the quote in `\\"`
      // closes it.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // Counts first, then compares: with a limit of 2, `[[` passes and `[[[` returns true.
      if (++depth > max_depth) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Stray closers stop at zero; a negative depth would hide later openers.
      --depth;
    }
  }
  return false;
}

std::optional<Json> parse_bounded_json(std::string_view text) {
  if (nests_deeper_than(text, kMaxJsonDepth)) return std::nullopt;
  Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

}  // namespace talmo::text
