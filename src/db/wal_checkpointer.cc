/*
 * Moves checkpoints off the committing thread. Once the log reaches pages_ pages, on_commit sets a
 * flag and, the first time, starts the worker. The worker uses a connection of its own, runs one
 * checkpoint per wake-up and counts it in done_, which wait_for watches; mu_ guards both flag and
 * count.
 */
#include "db/wal_checkpointer.h"

#include "db/sqlite.h"
#include "logging/logging.h"

namespace talmo::db {

void WalCheckpointer::on_commit(int pages) {
  if (pages < pages_) return;
  const std::lock_guard lock(mu_);
  requested_ = true;
  if (!thread_.joinable()) {
    thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
  }
  changed_.notify_all();
}

std::uint64_t WalCheckpointer::wait_for(std::uint64_t count) {
  std::unique_lock lock(mu_);
  changed_.wait(lock, [&] { return done_ >= count; });
  return done_;
}

void WalCheckpointer::run(const std::stop_token& stop) {
  Result<Connection> connection = Connection::open(path_);
  if (!connection) {
    logging::logger("talmo_lib::db")
        ->warn("WAL checkpoints cannot run: {}", connection.error().message());
    return;
  }
  while (true) {
    {
      std::unique_lock lock(mu_);
      if (!changed_.wait(lock, stop, [&] { return requested_; })) return;
      // Cleared before the checkpoint, so a commit that arrives during it requests another;
      // requests made before this point share one.
      requested_ = false;
    }
    // PASSIVE never waits for readers or writers; what it cannot copy now the next request does.
    if (Status done = connection->execute("PRAGMA wal_checkpoint(PASSIVE)"); !done) {
      logging::logger("talmo_lib::db")->warn("WAL checkpoint failed: {}", done.error().message());
    }
    const std::lock_guard lock(mu_);
    // A failed checkpoint counts too, so it still releases a waiter.
    ++done_;
    changed_.notify_all();
  }
}

}  // namespace talmo::db
