#include "text/same_email.h"

#include <unicode/unistr.h>

#include <string>

namespace talmo::text {
namespace {

std::string folded(std::string_view email) {
  std::string out;
  icu::UnicodeString::fromUTF8(icu::StringPiece(email.data(), static_cast<int32_t>(email.size())))
      .foldCase()
      .toUTF8String(out);
  return out;
}

}  // namespace

bool same_email(std::string_view a, std::string_view b) { return folded(a) == folded(b); }

}  // namespace talmo::text
