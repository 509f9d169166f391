// Gives one job on a borrowed connection its own page-cache size and hands the connection's size
// back when the job ends, so that a large write (an import at its input limit) need not spill
// pages to the file mid-transaction, and the pool's connections keep their usual memory after it.
// Belongs to the thread that holds the connection.
#pragma once

#include <cstdint>

#include "db/sqlite.h"
#include "error/result.h"

namespace talmo::db {

class ScopedCacheSize {
 public:
  // Sets the page cache of `connection`, which must outlive the scope, to `kib` KiB. Gives
  // Database, and then nothing changed.
  static Result<ScopedCacheSize> set(Connection& connection, std::int64_t kib);

  ScopedCacheSize(ScopedCacheSize&& other) noexcept;
  ScopedCacheSize& operator=(ScopedCacheSize&&) = delete;
  ScopedCacheSize(const ScopedCacheSize&) = delete;
  // Restores the size the connection had; end the scope after the job's transaction.
  ~ScopedCacheSize();

 private:
  ScopedCacheSize(Connection& connection, std::int64_t previous)
      : connection_(&connection), previous_(previous) {}

  Connection* connection_;  // null once moved from
  std::int64_t previous_;   // in the pragma's own terms: pages, or KiB when negative
};

}  // namespace talmo::db
