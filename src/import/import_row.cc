#include "import/import_row.h"

#include "text/unicode_white_space.h"

namespace talmo::import {

Status check_import_size(std::uint64_t size) {
  if (size > kMaxImportBytes) return AppError::csv_too_large(kMaxImportBytes, size);
  return {};
}

std::optional<ImportRow> make_import_row(std::string_view word, std::string_view meaning,
                                         std::string_view example) {
  word = text::trim_unicode_white_space(word);
  meaning = text::trim_unicode_white_space(meaning);
  example = text::trim_unicode_white_space(example);
  if (word.empty() || meaning.empty()) return std::nullopt;
  ImportRow row{std::string(word), std::string(meaning), std::nullopt};
  if (!example.empty()) row.example = std::string(example);
  return row;
}

}  // namespace talmo::import
