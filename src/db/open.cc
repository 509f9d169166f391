#include "db/open.h"

#include <system_error>

#include "db/migrate.h"

namespace talmo::db {

Result<std::shared_ptr<DbPool>> open_database(const std::filesystem::path& app_data_dir,
                                              std::span<const StartupStep> steps,
                                              PoolOptions options) {
  std::error_code error;
  std::filesystem::create_directories(app_data_dir, error);
  if (error) return AppError::io(error);

  std::shared_ptr<DbPool> pool = DbPool::create(app_data_dir / "talmo.db", options);
  if (Result<PooledConnection> connected = pool->acquire(); !connected) {
    return std::move(connected).error();
  }
  if (Status migrated = run_migrations(*pool); !migrated) return std::move(migrated).error();
  for (const StartupStep& step : steps) {
    if (Status done = step.run(*pool); !done) return std::move(done).error();
  }
  return pool;
}

Result<std::shared_ptr<DbPool>> open_database(const std::filesystem::path& app_data_dir) {
  const std::vector<StartupStep> steps = startup_steps();
  return open_database(app_data_dir, steps);
}

}  // namespace talmo::db
