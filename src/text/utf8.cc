/*
 * Decodes strict UTF-8 from the front of a view that shrinks with each call; the bytes themselves
 * are never copied or changed. take_code_point handles ASCII itself, and otherwise has form_of
 * classify the lead byte and decode check and join the rest. is_valid_utf8 repeats that until the
 * view is empty or a step fails.
 */
#include "text/utf8.h"

namespace talmo::text {
namespace {

// A multi-byte form, told by its lead byte.
struct Form {
  std::size_t length;
  unsigned char lead_bits;  // the code point's bits in the lead byte
  char32_t smallest;        // anything below is an overlong form
};

// Continuation bytes (10xxxxxx) and 0xF8 upwards match no form, so they are refused as lead bytes.
std::optional<Form> form_of(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return Form{2, 0x1F, 0x80};
  if ((lead & 0xF0) == 0xE0) return Form{3, 0x0F, 0x800};
  if ((lead & 0xF8) == 0xF0) return Form{4, 0x07, 0x10000};
  return std::nullopt;
}

bool is_scalar_value(char32_t code_point) {
  return code_point <= 0x10FFFF && !(code_point >= 0xD800 && code_point <= 0xDFFF);
}

std::optional<char32_t> decode(std::string_view text, const Form& form) {
  if (text.size() < form.length) return std::nullopt;
  char32_t code_point = static_cast<unsigned char>(text[0]) & form.lead_bits;
  for (std::size_t i = 1; i < form.length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    code_point = (code_point << 6) | (byte & 0x3F);
  }
  if (code_point < form.smallest || !is_scalar_value(code_point)) return std::nullopt;
  return code_point;
}

}  // namespace

std::optional<char32_t> take_code_point(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  if (lead < 0x80) {
    text.remove_prefix(1);
    return lead;
  }
  const std::optional<Form> form = form_of(lead);
  const std::optional<char32_t> code_point = form ? decode(text, *form) : std::nullopt;
  // A failed sequence costs one byte, not the form's length, so a character after a truncated one
  // is still found: E2 41 drops E2 and leaves 41.
  text.remove_prefix(code_point ? form->length : 1);
  return code_point;
}

bool is_valid_utf8(std::string_view text) {
  while (!text.empty()) {
    if (!take_code_point(text)) return false;
  }
  return true;
}

}  // namespace talmo::text
