// DbPool: the shared pool of SQLite connections to talmo.db. Every command and background task
// borrows a connection for one statement or one transaction and gives it back by letting the lease
// go out of scope.
//
// Thread rules: DbPool is thread-safe; share it as std::shared_ptr (copies share one pool). A
// PooledConnection belongs to the one thread that holds it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "db/sqlite.h"
#include "db/wal_checkpointer.h"
#include "error/result.h"

namespace talmo::db {

struct PoolOptions {
  // Connections open at once, at most. None is opened in advance.
  std::size_t max_connections = 10;
  // How long a caller waits for a free connection before failing with Database.
  std::chrono::milliseconds acquire_timeout = std::chrono::seconds(30);
  // How long a statement waits for another connection's lock before failing busy.
  std::chrono::milliseconds busy_timeout = std::chrono::seconds(5);
  // A connection left unused this long is closed instead of being handed out again.
  std::chrono::milliseconds idle_timeout = std::chrono::minutes(10);
  // A connection this old is closed instead of being handed out again.
  std::chrono::milliseconds max_lifetime = std::chrono::minutes(30);
  // Write-ahead-log size, in pages, from which a commit asks the background checkpointer to run
  // (SQLite's own automatic checkpoint, inside the commit, is off).
  int checkpoint_pages = 1000;
  // Page cache per connection, in KiB. Each open connection fills its own up to this size and keeps
  // it while idle, so the pool's share grows with max_connections; bigger caches made neither
  // imports nor the statistics faster.
  int cache_kib = 2048;
};

class DbPool;

// A borrowed connection; returns to its pool on destruction. Keeps the pool alive.
class PooledConnection {
 public:
  PooledConnection(PooledConnection&&) noexcept = default;
  PooledConnection& operator=(PooledConnection&&) = delete;
  PooledConnection(const PooledConnection&) = delete;
  ~PooledConnection();

  Connection& operator*() { return entry_->connection; }
  Connection* operator->() { return &entry_->connection; }

 private:
  friend class DbPool;
  struct Entry {
    Connection connection;
    std::chrono::steady_clock::time_point opened_at;
    std::chrono::steady_clock::time_point returned_at;
  };
  PooledConnection(std::shared_ptr<DbPool> pool, std::unique_ptr<Entry> entry)
      : pool_(std::move(pool)), entry_(std::move(entry)) {}

  std::shared_ptr<DbPool> pool_;
  std::unique_ptr<Entry> entry_;  // null once moved from
};

class DbPool : public std::enable_shared_from_this<DbPool> {
 public:
  // Builds a pool over the database file `path`. Opens nothing yet; cannot fail.
  static std::shared_ptr<DbPool> create(std::filesystem::path path, PoolOptions options = {});

  // Lends a connection: an idle one, or a newly opened one (the file is created when missing and
  // the settings below applied) while fewer than max_connections are open; otherwise waits, callers
  // served in arrival order. Every connection runs, right after opening: journal_mode = WAL,
  // foreign_keys = ON, synchronous = NORMAL, with the busy time-out set and its commits reporting
  // to the pool's WAL checkpointer, and a page cache of cache_kib. Gives Database when opening or
  // configuring fails, or when no connection frees up within acquire_timeout.
  Result<PooledConnection> acquire();

  // From now on no connection of the pool changes the file: those idle now at once, those lent
  // out when they come back, new ones when they open. Thread-safe.
  void stop_writing();

  const std::filesystem::path& path() const { return path_; }
  WalCheckpointer& checkpointer() { return *checkpointer_; }

  // Public for make_shared only; use create().
  DbPool(std::filesystem::path path, PoolOptions options);

 private:
  friend class PooledConnection;
  using Entry = PooledConnection::Entry;

  Result<std::unique_ptr<Entry>> open_entry() const;
  bool is_stale(const Entry& entry, std::chrono::steady_clock::time_point now) const;
  void release(std::unique_ptr<Entry> entry);

  const std::filesystem::path path_;
  const PoolOptions options_;
  // Before the connections: it outlives every hook that points to it.
  const std::unique_ptr<WalCheckpointer> checkpointer_;

  std::atomic<bool> writing_stopped_{false};
  std::mutex mu_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<Entry>> idle_;  // GUARDED_BY(mu_)
  std::size_t open_count_ = 0;                // GUARDED_BY(mu_): idle and lent out
  std::deque<std::uint64_t> waiting_;         // GUARDED_BY(mu_): tickets in arrival order
  std::uint64_t next_ticket_ = 0;             // GUARDED_BY(mu_)
};

}  // namespace talmo::db
