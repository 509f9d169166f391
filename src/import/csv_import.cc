#include "import/csv_import.h"

#include "import/csv_reader.h"
#include "import/text_content.h"

namespace talmo::import {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view field(std::span<const std::string_view> fields, std::size_t index) {
  return index < fields.size() ? fields[index] : std::string_view();
}

}  // namespace

Result<std::vector<ImportRow>> parse_vocab_csv(std::string_view content) {
  if (Status size = check_import_size(content.size()); !size) return std::move(size).error();
  if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
  if (auto reason = binary_content_reason(content)) return AppError::csv(std::move(*reason));

  std::vector<ImportRow> rows;
  std::optional<AppError> failure;
  std::uint64_t record_number = 0;  // the header is record 1
  read_csv_records(
      content, choose_csv_delimiter(content), [&](std::span<const std::string_view> fields) {
        if (++record_number == 1) return true;
        auto row =
            make_import_row(record_number, field(fields, 0), field(fields, 1), field(fields, 2));
        if (!row) {
          failure = std::move(row).error();
          return false;
        }
        if (*row) rows.push_back(std::move(**row));
        return true;
      });
  if (failure) return std::move(*failure);
  return rows;
}

}  // namespace talmo::import
