// Splits a migration's SQL text into the statements that must run outside its transaction and
// those that run inside. SQLite ignores `PRAGMA foreign_keys` inside a transaction and refuses a
// journal-mode change there, so a migration's leading and trailing connection pragmas run before
// BEGIN and after COMMIT. Pure functions; thread-safe.
#pragma once

#include <string_view>
#include <vector>

namespace talmo::db {

struct MigrationScript {
  std::vector<std::string_view> before;  // leading `PRAGMA foreign_keys` / `journal_mode` lines
  std::vector<std::string_view> body;    // everything between, run in one transaction
  std::vector<std::string_view> after;   // trailing connection pragmas
};

// The complete SQL statements of `sql`, in order, each with its own leading comments and white
// space. A trailing piece without a semicolon counts as a statement unless it is only comments.
std::vector<std::string_view> split_statements(std::string_view sql);

// True for `PRAGMA foreign_keys ...` and `PRAGMA journal_mode ...` (any case and spacing).
bool is_connection_pragma(std::string_view statement);

MigrationScript parse_migration_script(std::string_view sql);

}  // namespace talmo::db
