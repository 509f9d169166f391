// open_database: turns the application-data folder into a ready database and hands back the pool
// that every subsystem then uses.
//
// Thread rules: call once at start-up and wait for it, before anything else touches the database.
// The returned pool is thread-safe.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <span>

#include "db/pool.h"
#include "db/startup_steps.h"
#include "error/result.h"

namespace talmo::db {

// Runs the start-up sequence; the first failure ends it and nothing after it runs:
//   1. creates `app_data_dir` with any missing parents (Io on failure);
//   2. builds the pool over "talmo.db" in it (settings in pool.h);
//   3. borrows one connection and gives it back: this creates the file on the first start and
//      applies the connection settings (Database when the file cannot be opened, is no database,
//      or the pragmas fail);
//   4. checks that the disk can take the start's writes (Io, see disk_room.h);
//   5. applies the migrations (Migration, see migrate.h);
//   6. runs `steps` in order, each to completion (that step's error).
// Returns the pool. Every step is safe to repeat: a failed start leaves what earlier steps
// committed and the next start runs the whole sequence again.
Result<std::shared_ptr<DbPool>> open_database(const std::filesystem::path& app_data_dir,
                                              std::span<const StartupStep> steps,
                                              PoolOptions options = {});

// How long a start that finds the file locked by another program keeps trying. A backup or sync
// tool holds it for a few seconds; each try already waits out the pool's busy time-out (5 s), so
// the start gives up about 20 s after it began.
struct LockPatience {
  std::chrono::milliseconds limit{15000};  // no try starts later than this after the first
  std::chrono::milliseconds pause{250};    // between tries
};

// As open_database, run again while it fails on the lock of another program and `patience`
// allows (every step is safe to repeat). Any other failure ends it at once.
Result<std::shared_ptr<DbPool>> open_database_when_free(const std::filesystem::path& app_data_dir,
                                                        std::span<const StartupStep> steps,
                                                        LockPatience patience,
                                                        PoolOptions options = {});

// open_database_when_free with the program's own start-up steps (startup_steps.h).
Result<std::shared_ptr<DbPool>> open_database(const std::filesystem::path& app_data_dir);

// The database file in the application-data folder.
std::filesystem::path database_file(const std::filesystem::path& app_data_dir);

}  // namespace talmo::db
