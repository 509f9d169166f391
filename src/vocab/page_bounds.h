// The window a paged card listing may ask for: shared by the deck word list and the learner's
// own lists, which answer the same bad values with the same words.
#pragma once

#include <cstdint>

#include "error/result.h"

namespace talmo::vocab {

// Gives InvalidInput "offset must not be negative" or "limit must be between 1 and 500".
Status check_page_bounds(std::int64_t offset, std::int64_t limit);

}  // namespace talmo::vocab
