// The rows of one import as a table that SQL reads in place: "import_rows(?1)" yields each row's
// word, meaning, example and uid in input order (rowid 1, 2 ...), with ?1 bound by
// bind_import_rows. One INSERT ... SELECT then adds the whole import, where a statement per row
// would pay for every bind, copy and statement start again. Used on the thread that holds the
// connection.
#pragma once

#include <span>
#include <string>

#include "db/sqlite.h"
#include "error/result.h"
#include "import/import_row.h"

namespace talmo::import {

// What "import_rows" reads: `uids[i]` belongs to `rows[i]`; both spans are as long.
struct ImportRowsSource {
  std::span<const ImportRow> rows;
  std::span<const std::string> uids;
};

// Makes "import_rows" available on `connection`. Gives Database.
Status register_import_rows(db::Connection& connection);

// Binds `source`, which must outlive the statement's run, to parameter `index`. Gives Database.
Status bind_import_rows(db::Statement& statement, int index, const ImportRowsSource& source);

}  // namespace talmo::import
