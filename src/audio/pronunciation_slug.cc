#include "audio/pronunciation_slug.h"

namespace talmo::audio {
namespace {

bool is_ascii_alnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string pronunciation_slug(std::string_view word) {
  std::string slug;
  bool separator_pending = false;
  // Bytes of a multi-byte UTF-8 character are never ASCII, so each one only separates, as the
  // whole character would.
  for (const char c : word) {
    if (!is_ascii_alnum(c)) {
      separator_pending = true;
      continue;
    }
    if (separator_pending && !slug.empty()) slug.push_back('_');
    slug.push_back(ascii_lower(c));
    separator_pending = false;
  }
  return slug;
}

}  // namespace talmo::audio
