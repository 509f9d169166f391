#include "vocab/card_texts.h"

#include <fmt/format.h>

#include "text/nfc.h"
#include "text/unicode_white_space.h"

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

}  // namespace talmo::vocab
