/*
 * Returns a view into the caller's text, so nothing is copied.
 */
#include "text/trim.h"

namespace talmo::text {

std::string_view trim_white_space(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  // A kept character exists here, so the backward search finds one too: " ab " gives 2 - 1 + 1 = 2
  // characters.
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

}  // namespace talmo::text
