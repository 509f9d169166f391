#include "vocab/card_texts.h"

#include <fmt/format.h>

#include <cstdint>

#include "text/nfc.h"
#include "text/unicode_white_space.h"
#include "text/utf8.h"

namespace talmo::vocab {

std::string normalize_text(std::string_view text) {
  // ASCII is its own NFC, so such text is copied once, already trimmed.
  if (text::is_ascii(text)) return std::string(text::trim_unicode_white_space(text));
  const std::string composed = text::to_nfc(text);
  return std::string(text::trim_unicode_white_space(composed));
}

std::optional<std::string> normalize_optional_text(std::string_view text) {
  std::string value = normalize_text(text);
  if (value.empty()) return std::nullopt;
  return value;
}

std::optional<std::string> normalize_optional_text(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return normalize_optional_text(std::string_view(*text));
}

std::optional<std::string> too_long(std::string_view field, const std::string& text,
                                    std::size_t max_chars) {
  // A text of no more bytes than the limit is within it, whatever its characters.
  const std::size_t chars = text.size() <= max_chars ? text.size() : text::count_code_points(text);
  if (chars <= max_chars) return std::nullopt;
  return fmt::format("{} is too long: at most {} characters, got {}", field, max_chars, chars);
}

std::optional<std::string> too_long(std::string_view field, const std::optional<std::string>& text,
                                    std::size_t max_chars) {
  if (!text) return std::nullopt;
  return too_long(field, *text, max_chars);
}

namespace {

bool disturbs_display(char32_t c) {
  if (c == U'\t' || c == U'\n' || c == U'\r') return false;
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::optional<std::string> unsafe_character(std::string_view field, const std::string& text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::optional<char32_t> c = text::take_code_point(rest);
    if (!c) return fmt::format("{} is not valid UTF-8", field);
    if (disturbs_display(*c)) {
      return fmt::format("{} holds a control character (U+{:04X})", field,
                         static_cast<std::uint32_t>(*c));
    }
  }
  return std::nullopt;
}

std::optional<std::string> unsafe_character(std::string_view field,
                                            const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return unsafe_character(field, *text);
}

}  // namespace talmo::vocab
