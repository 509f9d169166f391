// Whether two meanings would make one multiple-choice question ambiguous: "bộ quần áo, trang
// phục" and "quần áo, y phục" both answer "outfit", so one must not be offered beside the other.
// Pure, thread-safe.
#pragma once

#include <string_view>

namespace talmo::quiz {

// True when a gloss of one meaning (a part between commas, semicolons or slashes, parenthesised
// notes left out) stands whole, syllable for syllable and case aside, inside a gloss of the
// other. Blank meanings overlap nothing.
bool meanings_overlap(std::string_view a, std::string_view b);

}  // namespace talmo::quiz
