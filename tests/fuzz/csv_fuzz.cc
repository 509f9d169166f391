// A CSV file chosen for import.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/csv_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)talmo::import::parse_vocab_csv(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
