#include "import/xlsx_import.h"

#include <algorithm>

#include <fmt/format.h>

#include "import/xlsx_import_rows.h"
#include "import/xlsx_package.h"
#include "import/xlsx_shared_strings_prefetch.h"
#include "import/xlsx_sheet.h"
#include "import/xlsx_workbook.h"

namespace talmo::import {
namespace {

// The shared-string indexes the data rows use, ascending, without repeats.
std::vector<std::uint32_t> wanted_shared_strings(std::span<const SheetRow> data,
                                                 std::uint32_t first_column) {
  std::vector<std::uint32_t> wanted;
  for (const SheetRow& row : data) append_shared_strings(row, first_column, wanted);
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  return wanted;
}

// The shared strings that the data rows use; the table is not needed when no row uses one. Its
// whole reading is used when it kept the table whole, else the used entries are read again.
Result<SharedStrings> used_shared_strings(const XlsxPackage& package,
                                          std::optional<SharedStringsPrefetch>& prefetch,
                                          const std::vector<std::uint32_t>& wanted) {
  if (wanted.empty()) return SharedStrings();
  if (!prefetch) return AppError::xlsx("the workbook has no shared strings");
  auto whole = prefetch->wait();
  if (!whole) return std::move(whole).error();
  if (!*whole) return read_shared_strings(package, prefetch->part(), wanted);
  if (Status exist = check_shared_strings_exist(wanted, (*whole)->size()); !exist) {
    return std::move(exist).error();
  }
  return std::move(**whole);
}

}  // namespace

Result<std::vector<ImportRow>> parse_vocab_xlsx(std::span<const std::uint8_t> bytes,
                                                const XlsxLimits& limits) {
  if (Status size = check_xlsx_size(bytes.size()); !size) return std::move(size).error();
  auto package = XlsxPackage::open(bytes, limits.max_part_bytes);
  if (!package) return std::move(package).error();
  auto sheet = locate_first_sheet(*package);
  if (!sheet) return std::move(sheet).error();
  std::optional<SharedStringsPrefetch> prefetch;
  if (sheet->shared_strings_part) prefetch.emplace(bytes, *sheet->shared_strings_part, limits);
  auto sheet_rows = read_sheet_rows(*package, sheet->part, limits);
  if (!sheet_rows) return std::move(sheet_rows).error();
  if (sheet_rows->empty()) return std::vector<ImportRow>();

  // The first row is the header, along with any other row of its number.
  const std::uint32_t header = sheet_rows->front().number;
  const std::span<const SheetRow> data(
      std::find_if(sheet_rows->begin(), sheet_rows->end(),
                   [header](const SheetRow& row) { return row.number != header; }),
      sheet_rows->end());
  const std::uint32_t first_column =
      std::min_element(sheet_rows->begin(), sheet_rows->end(),
                       [](const SheetRow& a, const SheetRow& b) {
                         return a.cells[0].column < b.cells[0].column;
                       })
          ->cells[0]
          .column;
  const auto shared =
      used_shared_strings(*package, prefetch, wanted_shared_strings(data, first_column));
  if (!shared) return shared.error();

  std::vector<ImportRow> rows;
  rows.reserve(data.size());
  for (const SheetRow& sheet_row : data) {
    auto row = import_row_of(sheet_row, first_column, *shared);
    if (!row) return std::move(row).error();
    if (*row) rows.push_back(std::move(**row));
  }
  return rows;
}

Status check_xlsx_size(std::uint64_t size) {
  if (size <= kMaxImportBytes) return {};
  return AppError::xlsx(fmt::format("the workbook is too large: maximum {} bytes, got {} bytes",
                                    kMaxImportBytes, size));
}

}  // namespace talmo::import
