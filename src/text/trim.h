// Trimming ASCII white space (blank, tab, line ends, vertical tab, form feed). Pure.
#pragma once

#include <string_view>

namespace talmo::text {

// `text` without white space at either end; empty when it holds nothing else.
std::string_view trim_white_space(std::string_view text);

}  // namespace talmo::text
