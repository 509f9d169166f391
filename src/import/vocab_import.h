// The import commands: "import_vocab_csv" and "import_vocab_xlsx" parse their input in memory,
// then add the rows to a deck in one transaction through insert_vocab_row. Thread-safe: each call
// borrows its own connection from the pool.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "db/pool.h"
#include "error/result.h"
#include "import/import_result.h"
#include "import/import_row.h"
#include "import/import_row_source.h"
#include "time/clock.h"

namespace talmo::import {

// Adds `rows` in order to deck `deck_id` in one transaction, each enrolled at once with its card
// UID (name-based and clean in a built-in deck, random and dirty otherwise). A word whose card the
// learner deleted from the deck comes back as add_vocab brings it back, with the row's texts.
// Words the deck holds as live cards already (ASCII case ignored), or that an earlier row added,
// are left out and named in the result. Gives Database, and then nothing is written.
Result<ImportResult> insert_vocab_row(db::DbPool& pool, const Clock& clock, std::int64_t deck_id,
                                      const std::vector<ImportRow>& rows);

// insert_vocab_row for the rows that `source` hands over, each batch inserted as it comes. Gives
// the source's error or Database, and then nothing is written.
Result<ImportResult> insert_vocab_rows(db::DbPool& pool, const Clock& clock, std::int64_t deck_id,
                                       ImportRowSource& source);

// "import_vocab_csv": returns what insert_vocab_row did with the rows of `csv_content`. Gives
// CsvTooLarge (nothing read), or insert_vocab_row's errors.
Result<ImportResult> import_vocab_csv(db::DbPool& pool, const Clock& clock, std::int64_t deck_id,
                                      std::string_view csv_content);

// "import_vocab_xlsx": returns what insert_vocab_row did with the rows of the workbook `bytes`,
// inserting rows while it reads them (XlsxRowStream), or after reading it whole when it cannot.
// Gives CsvTooLarge, Xlsx for a workbook that cannot be read or passes the reader's limits (nothing
// written), or insert_vocab_row's errors.
Result<ImportResult> import_vocab_xlsx(db::DbPool& pool, const Clock& clock, std::int64_t deck_id,
                                       std::span<const std::uint8_t> bytes);

}  // namespace talmo::import
