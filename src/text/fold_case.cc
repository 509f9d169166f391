/*
 * Goes through ICU's UTF-16 string: decode, fold, append to `out` as UTF-8. The text's size must
 * fit in int32_t.
 */
#include "text/fold_case.h"

#include <unicode/unistr.h>

namespace talmo::text {

std::string fold_case(std::string_view text) {
  std::string out;
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
      .foldCase()
      .toUTF8String(out);
  return out;
}

}  // namespace talmo::text
