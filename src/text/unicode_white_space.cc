#include "text/unicode_white_space.h"

namespace talmo::text {
namespace {

// The UTF-8 forms of every White_Space character outside ASCII.
constexpr std::string_view kWideWhiteSpace[] = {"\u0085", "\u00A0", "\u1680", "\u2000", "\u2001",
                                                "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
                                                "\u2007", "\u2008", "\u2009", "\u200A", "\u2028",
                                                "\u2029", "\u202F", "\u205F", "\u3000"};

bool is_ascii_white_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Length of the white-space character that `text` begins with (or, with `at_end`, ends with),
// or 0.
std::size_t white_space_at(std::string_view text, bool at_end) {
  if (text.empty()) return 0;
  const char edge = at_end ? text.back() : text.front();
  if (is_ascii_white_space(edge)) return 1;
  // Every wider white-space character begins and ends with a byte outside ASCII.
  if (static_cast<unsigned char>(edge) < 0x80) return 0;
  for (const std::string_view space : kWideWhiteSpace) {
    if (at_end ? text.ends_with(space) : text.starts_with(space)) return space.size();
  }
  return 0;
}

}  // namespace

std::string_view trim_unicode_white_space(std::string_view text) {
  while (const std::size_t n = white_space_at(text, false)) text.remove_prefix(n);
  while (const std::size_t n = white_space_at(text, true)) text.remove_suffix(n);
  return text;
}

bool contains_unicode_white_space(std::string_view text) {
  for (; !text.empty(); text.remove_prefix(1)) {
    if (white_space_at(text, false) > 0) return true;
  }
  return false;
}

}  // namespace talmo::text
