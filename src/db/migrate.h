// Applies the schema migrations in order and keeps their bookkeeping in `_schema_migrations`
// (version, description, installed_on, success, 48-byte SHA-384 checksum, execution_time in ns).
//
// Thread rules: runs on one connection during start-up, before anything else uses the database.
#pragma once

#include <span>

#include "db/migration.h"
#include "db/pool.h"
#include "db/sqlite.h"
#include "error/result.h"

namespace talmo::db {

// Brings the database of `pool` up to the program's migrations on one borrowed connection.
// Returns success when every migration is recorded (a database already up to date is left
// unchanged). Gives Database when no connection can be borrowed, otherwise Migration with one of
// these refusals, changing nothing more:
//   - a bookkeeping row with success false (a partially applied migration), before any other check;
//   - a recorded version the program does not know (a database written by a newer program);
//   - a recorded checksum that differs from the program's text (an edited migration);
//   - a failing statement or a foreign-key violation left by a migration: that migration's
//     transaction is rolled back, the ones applied before it stay;
//   - a failing statement on `_schema_migrations` itself.
// Writes each applied migration's changes together with its bookkeeping row, in one transaction.
Status run_migrations(DbPool& pool);

// As above on `connection`, with `migrations` (ascending versions) in place of the program's.
// Leaves `PRAGMA foreign_keys` on, whatever the migrations switched.
Status run_migrations(Connection& connection, std::span<const Migration> migrations);

}  // namespace talmo::db
