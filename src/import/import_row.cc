#include "import/import_row.h"

#include <fmt/format.h>

#include "vocab/card_texts.h"

namespace talmo::import {

Status check_import_size(std::uint64_t size) {
  if (size > kMaxImportBytes) return AppError::csv_too_large(kMaxImportBytes, size);
  return {};
}

Result<std::optional<ImportRow>> make_import_row(std::uint64_t row_number, std::string_view word,
                                                 std::string_view meaning,
                                                 std::string_view example) {
  ImportRow row{vocab::normalize_text(word), vocab::normalize_text(meaning),
                vocab::normalize_optional_text(example)};
  for (auto reason :
       {vocab::too_long("word", row.word, vocab::kMaxWordChars),
        vocab::too_long("meaning", row.meaning, vocab::kMaxMeaningChars),
        vocab::too_long("example", row.example, vocab::kMaxExampleChars),
        vocab::unsafe_character("word", row.word), vocab::unsafe_character("meaning", row.meaning),
        vocab::unsafe_character("example", row.example)}) {
    if (reason) return AppError::invalid_input(fmt::format("row {}: {}", row_number, *reason));
  }
  if (row.word.empty() || row.meaning.empty()) return std::optional<ImportRow>();
  return std::optional<ImportRow>(std::move(row));
}

}  // namespace talmo::import
