// The row that both importers hand to the database: one card's word, meaning and optional example,
// and the rules shared by the CSV and the XLSX import (the input limit, which rows are kept).
// Pure functions, thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "error/result.h"

namespace talmo::import {

// Largest accepted input, in bytes (the CSV text's UTF-8 length or the XLSX file's length).
inline constexpr std::uint64_t kMaxImportBytes = 2'097'152;

struct ImportRow {
  std::string word;                    // NFC, trimmed, never empty
  std::string meaning;                 // NFC, trimmed, never empty
  std::optional<std::string> example;  // NFC, trimmed; absent instead of empty

  bool operator==(const ImportRow&) const = default;
};

// Returns OK when `size` is within kMaxImportBytes, else CsvTooLarge{max, size}. Writes nothing.
Status check_import_size(std::uint64_t size);

// Returns the row made of the three texts in NFC and trimmed, or nothing when the word or the
// meaning is empty afterwards (such a record is skipped without a message). Gives InvalidInput
// "row 7: word is too long: at most 300 characters, got 301" when a text passes its limit
// (card_texts.h); `row_number` is the row's number in the sheet, or the record's number in the
// CSV text counting its header as 1.
Result<std::optional<ImportRow>> make_import_row(std::uint64_t row_number, std::string_view word,
                                                 std::string_view meaning,
                                                 std::string_view example);

}  // namespace talmo::import
