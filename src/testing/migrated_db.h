// MigratedDb: a temp folder holding a talmo.db with every migration applied (no seeded cards,
// unless start-up steps are given, which then run as the program's start runs them) and the pool
// over it, so tests of database code run on a real file. Aborts the test binary when the database
// cannot be made. Thread-safe as DbPool is.
#pragma once

#include <cstdlib>
#include <iostream>
#include <memory>

#include "db/migrate.h"
#include "db/open.h"
#include "db/pool.h"
#include "testing/temp_dir.h"

namespace talmo::testing {

class MigratedDb {
 public:
  MigratedDb() : pool_(db::DbPool::create(dir_.path() / "talmo.db")) {
    if (Status migrated = db::run_migrations(*pool_); !migrated) {
      std::cerr << "MigratedDb: " << migrated.error().message() << '\n';
      std::abort();
    }
  }

  explicit MigratedDb(std::span<const db::StartupStep> start_up) {
    Result<std::shared_ptr<db::DbPool>> opened = db::open_database(dir_.path(), start_up);
    if (!opened) {
      std::cerr << "MigratedDb: " << opened.error().message() << '\n';
      std::abort();
    }
    pool_ = std::move(opened).value();
  }

  const std::filesystem::path& dir() const { return dir_.path(); }
  db::DbPool& pool() { return *pool_; }
  const std::shared_ptr<db::DbPool>& shared_pool() const { return pool_; }

  // A borrowed connection; aborts when none can be had.
  db::PooledConnection connection() {
    Result<db::PooledConnection> lease = pool_->acquire();
    if (!lease) {
      std::cerr << "MigratedDb: " << lease.error().message() << '\n';
      std::abort();
    }
    return std::move(lease).value();
  }

 private:
  TempDir dir_;
  std::shared_ptr<db::DbPool> pool_;
};

}  // namespace talmo::testing
