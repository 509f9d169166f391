// Unicode case folding, for comparisons that ignore letter case in any script. Pure, thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace talmo::text {

// `text` case-folded (full folding, as ICU's default), as owned UTF-8 text.
std::string fold_case(std::string_view text);

}  // namespace talmo::text
