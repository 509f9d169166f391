// Giving back the memory of read-only data that the program file holds.
#pragma once

#include <string_view>

namespace talmo::decks_data {

// Lets the system drop the whole memory pages that lie inside `bytes`, which must be read-only data
// mapped from the program file: read again later, they come back from the file unchanged. The
// partial pages at either end stay. Cannot fail (the system may ignore the advice).
void release_resident_pages(std::string_view bytes);

}  // namespace talmo::decks_data
