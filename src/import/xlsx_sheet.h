// Reads the valued cells of one worksheet that the import can use: for every row, its three
// leftmost cells that hold a value. The dimension the sheet declares is ignored, so memory follows
// the cells actually present (at most three per row, at most XlsxLimits::max_rows rows). Thread
// rules: those of the package it reads.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "error/result.h"
#include "import/xlsx_limits.h"
#include "import/xlsx_package.h"

namespace talmo::import {

// Word, meaning and example: the columns the import reads.
inline constexpr std::size_t kImportColumns = 3;

struct SheetCell {
  std::uint32_t column = 0;                    // 1 for column A
  std::optional<std::uint32_t> shared_string;  // index into the shared strings, or
  std::string text;                            // the cell's own text
};

struct SheetRow {
  std::uint32_t number = 0;                     // 1 for the first row
  std::array<SheetCell, kImportColumns> cells;  // in column order; the first `count` are set
  std::size_t count = 0;

  // The cell in `column`, if this row keeps one there.
  const SheetCell* at(std::uint32_t column) const;
};

// Returns the rows that hold a value, in row order. Fails with Xlsx for a row or column beyond
// the limits, more rows than the limit, a cell value that cannot be read, or the XML errors of
// parse_xml_part.
Result<std::vector<SheetRow>> read_sheet_rows(const XlsxPackage& package, std::string_view part,
                                              const XlsxLimits& limits);

}  // namespace talmo::import
