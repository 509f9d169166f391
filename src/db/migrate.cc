/*
 * Compares a list of migrations with the rows in _schema_migrations and applies those not yet
 * recorded. Refusals that concern the whole database come first; then the list is walked in order,
 * checking the checksum of a recorded migration or running a new one. A new one's body,
 * foreign-key comparison and bookkeeping row share a transaction, so the row and the changes are
 * kept or lost together.
 */
#include "db/migrate.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "db/migration_script.h"
#include "db/query.h"
#include "logging/logging.h"

namespace talmo::db {
namespace {

// IF NOT EXISTS lets each run execute this. The NOT NULL on version is needed because SQLite
// otherwise accepts NULL in a primary key that is not INTEGER.
constexpr std::string_view kCreateBookkeeping = R"sql(
CREATE TABLE IF NOT EXISTS _schema_migrations (
  version BIGINT PRIMARY KEY NOT NULL,
  description TEXT NOT NULL,
  installed_on TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,
  success BOOLEAN NOT NULL,
  checksum BLOB NOT NULL,
  execution_time BIGINT NOT NULL
))sql";
// Gives the lowest such version: with 5 and 9 both marked, the refusal names 5.
constexpr std::string_view kSelectDirty =
    "SELECT version FROM _schema_migrations WHERE success = FALSE ORDER BY version LIMIT 1";
constexpr std::string_view kSelectApplied =
    "SELECT version, checksum FROM _schema_migrations ORDER BY version";
constexpr std::string_view kInsertApplied =
    "INSERT INTO _schema_migrations (version, description, success, checksum, execution_time) "
    "VALUES (?1, ?2, TRUE, ?3, -1)";
constexpr std::string_view kUpdateExecutionTime =
    "UPDATE _schema_migrations SET execution_time = ?1 WHERE version = ?2";
constexpr std::string_view kForeignKeyCheck = "PRAGMA foreign_key_check";
constexpr std::string_view kForeignKeysOn = "PRAGMA foreign_keys = ON";

struct AppliedMigration {
  std::int64_t version;
  std::vector<std::uint8_t> checksum;
};

// Turns a database error into a Migration one, carrying over its fault codes so that they are not
// lost with the change of kind.
AppError bookkeeping_refusal(const AppError& cause) {
  return AppError::migration(fmt::format("migration bookkeeping failed: {}", cause.cause()),
                             cause.fault_codes());
}

// The codes stay empty when the runner itself finds the failure, as with a foreign-key violation,
// and no failed statement supplies any.
AppError failed_refusal(std::int64_t version, std::string_view reason, FaultCodes codes = {}) {
  return AppError::migration(fmt::format("while executing migration {}: {}", version, reason),
                             codes);
}

AppError failed_refusal(std::int64_t version, const AppError& cause) {
  return failed_refusal(version, cause.cause(), cause.fault_codes());
}

// Copies the rows out and ends the statement on return, so this read is not open while migrations
// run. The list is a snapshot: migrations applied later in the run are not added to it.
Result<std::vector<AppliedMigration>> applied_migrations(Connection& connection) {
  Result<Statement> query = connection.prepare(kSelectApplied);
  if (!query) return std::move(query).error();
  return collect_rows<AppliedMigration>(*query, [](const Statement& row) {
    return AppliedMigration{row.column_int64(0), row.column_blob(1)};
  });
}

struct ForeignKeyViolation {
  std::string table;
  std::int64_t row;
  std::string parent;
  std::int64_t key;
  // Compares the fields in the order declared; the sort and the binary search both rely on this
  // one ordering.
  auto operator<=>(const ForeignKeyViolation&) const = default;
};

std::string describe(const ForeignKeyViolation& violation) {
  return fmt::format("foreign key violation in table {} (row {}) referencing {}", violation.table,
                     violation.row, violation.parent);
}

Result<std::vector<ForeignKeyViolation>> foreign_key_violations(Connection& connection) {
  Result<Statement> check = connection.prepare(kForeignKeyCheck);
  if (!check) return std::move(check).error();
  Result<std::vector<ForeignKeyViolation>> found =
      collect_rows<ForeignKeyViolation>(*check, [](const Statement& row) {
        return ForeignKeyViolation{row.column_text(0), row.column_int64(1), row.column_text(2),
                                   row.column_int64(3)};
      });
  // new_violation searches the earlier list by bisection, which needs it sorted. Sorting also
  // makes the violation it reports the lowest new one.
  if (found) std::sort(found->begin(), found->end());
  return found;
}

// The first violation the migration brought in; ones the file already held before it (an old
// orphan row) are only logged, so that they never block every later start.
Result<std::optional<std::string>> new_violation(
    Connection& connection, std::int64_t version,
    const std::vector<ForeignKeyViolation>& held_before) {
  Result<std::vector<ForeignKeyViolation>> after = foreign_key_violations(connection);
  if (!after) return std::move(after).error();
  for (const ForeignKeyViolation& violation : *after) {
    // If child row 10 was orphaned before and rows 10 and 11 are now, row 10 is logged and row 11
    // is returned, which fails the migration.
    if (!std::binary_search(held_before.begin(), held_before.end(), violation)) {
      return std::optional<std::string>(describe(violation));
    }
    logging::logger("talmo_lib::db")
        ->warn("migration {} left an earlier {} in place", version, describe(violation));
  }
  return std::optional<std::string>();
}

Status record_applied(Connection& connection, const Migration& migration) {
  Result<Statement> insert = connection.prepare(kInsertApplied);
  if (!insert) return std::move(insert).error();
  // Covers the whole text, comments included. The span bound below points into this local, which
  // stays alive until run() has finished.
  const MigrationChecksum checksum = migration_checksum(migration.sql);
  if (Status bound = insert->bind_all(migration.version, migration.description,
                                      std::span<const std::uint8_t>(checksum));
      !bound) {
    return bound;
  }
  return insert->run();
}

Status record_execution_time(Connection& connection, std::int64_t version,
                             std::chrono::nanoseconds took) {
  Result<Statement> update = connection.prepare(kUpdateExecutionTime);
  if (!update) return std::move(update).error();
  if (Status bound = update->bind_all(static_cast<std::int64_t>(took.count()), version); !bound) {
    return bound;
  }
  return update->run();
}

// Stops at the first failure and undoes nothing itself; for the body, the transaction held by
// apply does that.
Status execute_each(Connection& connection, std::int64_t version,
                    const std::vector<std::string_view>& statements) {
  for (const std::string_view statement : statements) {
    if (Status done = connection.execute(statement); !done) {
      return failed_refusal(version, done.error());
    }
  }
  return {};
}

// Runs one migration: its leading pragmas, then its body and bookkeeping row in one transaction
// that commits only when it broke no foreign key, then its trailing pragmas.
Status apply(Connection& connection, const Migration& migration) {
  // Only a duration is measured here, never a time of day.
  const auto started = std::chrono::steady_clock::now();
  const MigrationScript script = parse_migration_script(migration.sql);
  // These have to run before BEGIN: SQLite ignores a change of foreign_keys inside a transaction
  // and refuses to switch into or out of WAL mode there.
  if (Status done = execute_each(connection, migration.version, script.before); !done) return done;
  {
    Result<Transaction> transaction = Transaction::begin(connection);
    if (!transaction) return failed_refusal(migration.version, transaction.error());
    // Read inside the write transaction, so no other connection can change rows between this
    // reading and the one after the body.
    Result<std::vector<ForeignKeyViolation>> before = foreign_key_violations(connection);
    if (!before) return failed_refusal(migration.version, before.error());
    if (Status done = execute_each(connection, migration.version, script.body); !done) return done;
    Result<std::optional<std::string>> violation =
        new_violation(connection, migration.version, *before);
    if (!violation) return failed_refusal(migration.version, violation.error());
    if (*violation) return failed_refusal(migration.version, **violation);
    if (Status recorded = record_applied(connection, migration); !recorded) {
      return bookkeeping_refusal(recorded.error());
    }
    if (Status committed = transaction->commit(); !committed) {
      return failed_refusal(migration.version, committed.error());
    }
  }
  if (Status done = execute_each(connection, migration.version, script.after); !done) return done;
  const auto took = std::chrono::steady_clock::now() - started;
  if (Status recorded = record_execution_time(connection, migration.version, took); !recorded) {
    return bookkeeping_refusal(recorded.error());
  }
  return {};
}

Status check_and_apply(Connection& connection, std::span<const Migration> migrations) {
  if (Status created = connection.execute(kCreateBookkeeping); !created) {
    return bookkeeping_refusal(created.error());
  }
  Result<std::optional<std::int64_t>> dirty = query_optional_integer(connection, kSelectDirty);
  if (!dirty) return bookkeeping_refusal(dirty.error());
  if (*dirty) {
    return AppError::migration(fmt::format(
        "migration {} is partially applied; repair the database and remove its row from "
        "_schema_migrations",
        **dirty));
  }
  Result<std::vector<AppliedMigration>> applied = applied_migrations(connection);
  if (!applied) return bookkeeping_refusal(applied.error());
  // Goes through every recorded version before anything is applied, so a database holding an
  // unknown one is refused before its schema changes.
  for (const AppliedMigration& recorded : *applied) {
    const bool known = std::any_of(migrations.begin(), migrations.end(), [&](const Migration& m) {
      return m.version == recorded.version;
    });
    if (!known) {
      return AppError::migration(fmt::format(
          "migration {} was previously applied but is missing among the program's migrations",
          recorded.version));
    }
  }
  // With 1 and 3 recorded and the list 1, 2, 3, this checks 1, applies 2 and then checks 3. If 3
  // does not match, 2 stays applied.
  for (const Migration& migration : migrations) {
    const auto recorded = std::find_if(
        applied->begin(), applied->end(),
        [&migration](const AppliedMigration& a) { return a.version == migration.version; });
    if (recorded == applied->end()) {
      if (Status done = apply(connection, migration); !done) return done;
      continue;
    }
    const MigrationChecksum checksum = migration_checksum(migration.sql);
    // The form with both ends also compares lengths, so a one-byte checksum is a mismatch and not
    // a read past its end.
    if (!std::equal(recorded->checksum.begin(), recorded->checksum.end(), checksum.begin(),
                    checksum.end())) {
      return AppError::migration(fmt::format(
          "migration {} was previously applied but has been modified", migration.version));
    }
  }
  return {};
}

}  // namespace

Status run_migrations(Connection& connection, std::span<const Migration> migrations) {
  Status outcome = check_and_apply(connection, migrations);
  // Every pooled connection keeps foreign keys on, whatever a migration switched or where it
  // failed.
  if (Status restored = connection.execute(kForeignKeysOn); !restored && outcome) {
    // If the migrations failed as well, their error is returned and this one is dropped.
    return AppError::migration(
        fmt::format("could not switch foreign keys back on: {}", restored.error().cause()),
        restored.error().fault_codes());
  }
  return outcome;
}

Status run_migrations(DbPool& pool) {
  Result<PooledConnection> connection = pool.acquire();
  if (!connection) return std::move(connection).error();
  // One connection serves the whole run, because foreign_keys is a setting of the connection and
  // not of the file.
  return run_migrations(**connection, compiled_migrations());
}

}  // namespace talmo::db
