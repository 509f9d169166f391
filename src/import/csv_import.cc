#include "import/csv_import.h"

#include "import/csv_reader.h"

namespace talmo::import {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view field(const CsvRecord& record, std::size_t index) {
  return index < record.size() ? std::string_view(record[index]) : std::string_view();
}

}  // namespace

Result<std::vector<ImportRow>> parse_vocab_csv(std::string_view content) {
  if (Status size = check_import_size(content.size()); !size) return std::move(size).error();
  if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());

  const std::vector<CsvRecord> records = read_csv_records(content, choose_csv_delimiter(content));
  std::vector<ImportRow> rows;
  for (std::size_t i = 1; i < records.size(); ++i) {
    const CsvRecord& record = records[i];
    auto row = make_import_row(i + 1, field(record, 0), field(record, 1), field(record, 2));
    if (!row) return std::move(row).error();
    if (*row) rows.push_back(std::move(**row));
  }
  return rows;
}

}  // namespace talmo::import
