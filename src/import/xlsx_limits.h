// Bounds on the work one workbook may cause. The input is at most 2 MiB, but a zip part may
// expand a thousandfold and a sheet may name any cell, so the reader enforces these while reading.
#pragma once

#include <cstdint>

namespace talmo::import {

struct XlsxLimits {
  // Largest expanded size of any one part that is read (workbook, relationships, sheet, shared
  // strings). A legitimate 2 MiB workbook expands to a few tens of MiB at most.
  std::uint64_t max_part_bytes = 64ull << 20;
  // The sheet size of the format itself: rows 1 to 1,048,576, columns A to XFD.
  std::uint32_t max_rows = 1'048'576;
  std::uint32_t max_columns = 16'384;
};

}  // namespace talmo::import
