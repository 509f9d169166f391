// An XLSX workbook chosen for import.
#include <cstddef>
#include <cstdint>
#include <span>

#include "import/xlsx_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)talmo::import::parse_vocab_xlsx(std::span<const std::uint8_t>(data, size));
  return 0;
}
