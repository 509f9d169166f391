/*
 * Opens the database in a fixed sequence of steps, each of which returns its error at once, and
 * repeats the whole sequence while another program's lock is what stops it. The one-argument
 * open_database supplies the program's own steps and default patience to that retry loop.
 */
#include "db/open.h"

#include <system_error>
#include <thread>

#include "db/disk_room.h"
#include "db/migrate.h"
#include "db/open_failure.h"
#include "logging/logging.h"

namespace talmo::db {

Result<std::shared_ptr<DbPool>> open_database(const std::filesystem::path& app_data_dir,
                                              std::span<const StartupStep> steps,
                                              PoolOptions options) {
  std::error_code error;
  std::filesystem::create_directories(app_data_dir, error);
  // A folder that already exists sets no error, so later starts pass here.
  if (error) return AppError::io(error);

  // An early return below drops this pointer, and a retry creates a new pool.
  std::shared_ptr<DbPool> pool = DbPool::create(database_file(app_data_dir), options);
  // `connected` ends with this if statement, so the connection is released before the migrations
  // run.
  if (Result<PooledConnection> connected = pool->acquire(); !connected) {
    return std::move(connected).error();
  }
  if (Status room = check_room_to_write(app_data_dir); !room) return std::move(room).error();
  if (Status migrated = run_migrations(*pool); !migrated) return std::move(migrated).error();
  for (const StartupStep& step : steps) {
    if (Status done = step.run(*pool); !done) return std::move(done).error();
  }
  return pool;
}

Result<std::shared_ptr<DbPool>> open_database_when_free(const std::filesystem::path& app_data_dir,
                                                        std::span<const StartupStep> steps,
                                                        LockPatience patience,
                                                        PoolOptions options) {
  // Taken before the first try, so time spent inside a try counts against the limit.
  const auto give_up_at = std::chrono::steady_clock::now() + patience.limit;
  for (int tries = 1;; ++tries) {
    Result<std::shared_ptr<DbPool>> opened = open_database(app_data_dir, steps, options);
    if (opened || classify_open_failure(opened.error()) != OpenFailure::kLocked ||
        std::chrono::steady_clock::now() >= give_up_at) {
      return opened;
    }
    // `tries` counts the try that just failed; the message names the coming one, so the first
    // warning says try 2.
    logging::logger("talmo_lib::db")
        ->warn("database start: {} is locked by another program; waiting for it (try {})",
               database_file(app_data_dir).string(), tries + 1);
    std::this_thread::sleep_for(patience.pause);
  }
}

Result<std::shared_ptr<DbPool>> open_database(const std::filesystem::path& app_data_dir) {
  // The steps are passed on as a span, which owns nothing; this vector keeps them alive through
  // every retry.
  const std::vector<StartupStep> steps = startup_steps();
  return open_database_when_free(app_data_dir, steps, LockPatience{});
}

std::filesystem::path database_file(const std::filesystem::path& app_data_dir) {
  return app_data_dir / "talmo.db";
}

}  // namespace talmo::db
