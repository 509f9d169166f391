// Turns the text of a CSV file into import rows: the input limit, the byte order mark, the
// delimiter choice, the header record, and the word/meaning/example columns. Pure, thread-safe.
#pragma once

#include <string_view>
#include <vector>

#include "error/result.h"
#include "import/import_row.h"

namespace talmo::import {

// Returns the rows of `content` in order, records without word or meaning left out; the first
// record is the header and never a row. Fails with CsvTooLarge when `content` (byte order mark
// included) is longer than kMaxImportBytes, and with Csv "not a text file: ..." (the first reason,
// text_content.h) when it holds NUL bytes, U+FFFD or control characters. Writes nothing.
Result<std::vector<ImportRow>> parse_vocab_csv(std::string_view content);

}  // namespace talmo::import
