#include "import/xlsx_import_rows.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace talmo::import {
namespace {

std::array<const SheetCell*, kImportColumns> import_cells(const SheetRow& row,
                                                          std::uint32_t first_column) {
  std::array<const SheetCell*, kImportColumns> cells{};
  for (std::size_t i = 0; i < kImportColumns; ++i) {
    cells[i] = row.at(first_column + static_cast<std::uint32_t>(i));
  }
  return cells;
}

}  // namespace

void append_shared_strings(const SheetRow& row, std::uint32_t first_column,
                           std::vector<std::uint32_t>& indexes) {
  for (const SheetCell* cell : import_cells(row, first_column)) {
    if (cell != nullptr && cell->shared_string) indexes.push_back(*cell->shared_string);
  }
}

bool finds_shared_strings(const SheetRow& row, std::uint32_t first_column,
                          const SharedStringLookup& shared) {
  const auto cells = import_cells(row, first_column);
  return std::all_of(cells.begin(), cells.end(), [&shared](const SheetCell* cell) {
    return cell == nullptr || !cell->shared_string || shared.find(*cell->shared_string);
  });
}

Result<std::optional<ImportRow>> import_row_of(const SheetRow& row, std::uint32_t first_column,
                                               const SharedStringLookup& shared) {
  std::array<std::string_view, kImportColumns> texts;
  const auto cells = import_cells(row, first_column);
  for (std::size_t i = 0; i < kImportColumns; ++i) {
    const SheetCell* cell = cells[i];
    if (cell == nullptr) continue;
    if (!cell->shared_string) {
      texts[i] = cell->text;
    } else if (const auto text = shared.find(*cell->shared_string)) {
      texts[i] = *text;
    } else {
      return AppError::xlsx(fmt::format("shared string {} does not exist", *cell->shared_string));
    }
  }
  return make_import_row(row.number, texts[0], texts[1], texts[2]);
}

}  // namespace talmo::import
