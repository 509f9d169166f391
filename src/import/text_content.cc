#include "import/text_content.h"

#include <fmt/format.h>

#include "text/utf8.h"

namespace talmo::import {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool is_refused_control(char32_t c) {
  if (c == U'\t' || c == U'\n' || c == U'\r') return false;
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string what_is(char32_t c) {
  if (c == 0) return "a NUL byte";
  if (c == kReplacement) return "bytes that are not UTF-8 text (U+FFFD)";
  return fmt::format("the control character U+{:04X}", static_cast<std::uint32_t>(c));
}

}  // namespace

std::optional<std::string> binary_content_reason(std::string_view content) {
  std::uint64_t line = 1;
  char32_t previous = 0;
  while (!content.empty()) {
    const char32_t c = text::take_code_point(content).value_or(kReplacement);
    if (c == U'\n' ? previous != U'\r' : c == U'\r') ++line;
    previous = c;
    if (c == kReplacement || is_refused_control(c)) {
      return fmt::format("not a text file: line {} holds {}", line, what_is(c));
    }
  }
  return std::nullopt;
}

}  // namespace talmo::import
