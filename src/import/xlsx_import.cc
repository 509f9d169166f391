#include "import/xlsx_import.h"

#include <algorithm>

#include <fmt/format.h>

#include "import/xlsx_package.h"
#include "import/xlsx_shared_strings.h"
#include "import/xlsx_sheet.h"
#include "import/xlsx_workbook.h"

namespace talmo::import {
namespace {

// The word, meaning and example cells of one data row (null where the row has no value).
struct RowCells {
  std::uint32_t number;
  std::array<const SheetCell*, kImportColumns> cells;
};

std::vector<RowCells> data_rows(const std::vector<SheetRow>& rows) {
  std::vector<RowCells> data;
  if (rows.empty()) return data;
  const std::uint32_t header = rows.front().number;
  const std::uint32_t first_column =
      std::ranges::min(rows, {}, [](const SheetRow& row) { return row.cells[0].column; })
          .cells[0]
          .column;
  for (const SheetRow& row : rows) {
    if (row.number == header) continue;
    RowCells cells{row.number, {}};
    for (std::size_t i = 0; i < kImportColumns; ++i) {
      cells.cells[i] = row.at(first_column + static_cast<std::uint32_t>(i));
    }
    data.push_back(cells);
  }
  return data;
}

std::vector<std::uint32_t> wanted_shared_strings(const std::vector<RowCells>& data) {
  std::vector<std::uint32_t> wanted;
  for (const RowCells& row : data) {
    for (const SheetCell* cell : row.cells) {
      if (cell != nullptr && cell->shared_string) wanted.push_back(*cell->shared_string);
    }
  }
  return wanted;
}

// The shared strings that the data rows use; none are read when no row uses one.
Result<SharedStrings> used_shared_strings(const XlsxPackage& package, const FirstSheet& sheet,
                                          const std::vector<RowCells>& data) {
  std::vector<std::uint32_t> wanted = wanted_shared_strings(data);
  if (wanted.empty()) return SharedStrings();
  if (!sheet.shared_strings_part) return AppError::xlsx("the workbook has no shared strings");
  return read_shared_strings(package, *sheet.shared_strings_part, std::move(wanted));
}

std::string_view cell_text(const SheetCell* cell, const SharedStrings& shared) {
  if (cell == nullptr) return {};
  if (cell->shared_string) return shared.at(*cell->shared_string);
  return cell->text;
}

}  // namespace

Result<std::vector<ImportRow>> parse_vocab_xlsx(std::span<const std::uint8_t> bytes,
                                                const XlsxLimits& limits) {
  if (bytes.size() > kMaxImportBytes) {
    return AppError::xlsx(fmt::format("the workbook is too large: maximum {} bytes, got {} bytes",
                                      kMaxImportBytes, bytes.size()));
  }
  auto package = XlsxPackage::open(bytes, limits.max_part_bytes);
  if (!package) return std::move(package).error();
  auto sheet = locate_first_sheet(*package);
  if (!sheet) return std::move(sheet).error();
  auto sheet_rows = read_sheet_rows(*package, sheet->part, limits);
  if (!sheet_rows) return std::move(sheet_rows).error();

  const std::vector<RowCells> data = data_rows(*sheet_rows);
  const auto shared = used_shared_strings(*package, *sheet, data);
  if (!shared) return shared.error();

  std::vector<ImportRow> rows;
  for (const auto& [number, cells] : data) {
    auto row = make_import_row(number, cell_text(cells[0], *shared), cell_text(cells[1], *shared),
                               cell_text(cells[2], *shared));
    if (!row) return std::move(row).error();
    if (*row) rows.push_back(std::move(**row));
  }
  return rows;
}

}  // namespace talmo::import
