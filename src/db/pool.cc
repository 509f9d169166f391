/*
 * Lends SQLite connections under one mutex and one condition variable. A caller queues with a
 * numbered ticket, takes an idle connection or reserves a slot, and does the slow work of opening
 * the file after unlocking. The lease's destructor hands the connection back through release,
 * which wakes the waiters. open_count_ covers idle, lent and still-opening connections, so a path
 * that drops one must lower it.
 */
#include "db/pool.h"

#include <algorithm>
#include <string>
#include <utility>

namespace talmo::db {

using SteadyClock = std::chrono::steady_clock;

PooledConnection::~PooledConnection() {
  // A moved-from lease has a null entry and returns nothing. pool_ is still held here, so the pool
  // outlives the call.
  if (entry_ != nullptr) pool_->release(std::move(entry_));
}

std::shared_ptr<DbPool> DbPool::create(std::filesystem::path path, PoolOptions options) {
  return std::make_shared<DbPool>(std::move(path), options);
}

DbPool::DbPool(std::filesystem::path path, PoolOptions options)
    : path_(std::move(path)),
      options_(options),
      checkpointer_(std::make_unique<WalCheckpointer>(path_, options_.checkpoint_pages)) {}

Result<PooledConnection> DbPool::acquire() {
  std::unique_lock lock(mu_);
  const std::uint64_t ticket = next_ticket_++;
  waiting_.push_back(ticket);
  // Both conditions matter: a free slot alone would let a later caller overtake the front ticket.
  const auto my_turn = [&] {
    return waiting_.front() == ticket && (!idle_.empty() || open_count_ < options_.max_connections);
  };
  if (!freed_.wait_for(lock, options_.acquire_timeout, my_turn)) {
    std::erase(waiting_, ticket);
    freed_.notify_all();  // the caller behind this one may be first in line now
    return AppError::database("timed out waiting for a free database connection");
  }
  waiting_.pop_front();
  std::unique_ptr<Entry> entry;
  if (idle_.empty()) {
    ++open_count_;  // reserve the slot; the file is opened outside the lock
  } else {
    entry = std::move(idle_.back());
    idle_.pop_back();
  }
  // With several connections free, the next ticket can go on at once instead of waiting for a
  // return.
  freed_.notify_all();
  lock.unlock();

  // A stale connection is closed here and its slot reused for a fresh one.
  if (entry != nullptr && is_stale(*entry, SteadyClock::now())) entry.reset();
  if (entry == nullptr) {
    Result<std::unique_ptr<Entry>> opened = open_entry();
    if (!opened) {
      // Covers a stale entry's slot too, since closing it above left the count unchanged.
      const std::lock_guard relock(mu_);
      --open_count_;
      freed_.notify_all();
      return std::move(opened).error();
    }
    entry = std::move(*opened);
  }
  return PooledConnection(shared_from_this(), std::move(entry));
}

Result<std::unique_ptr<DbPool::Entry>> DbPool::open_entry() const {
  Result<Connection> connection = Connection::open(path_);
  if (!connection) return std::move(connection).error();
  connection->set_busy_timeout(options_.busy_timeout);
  // A negative cache_size counts KiB, not pages: a cache_kib of 2048 gives -2048.
  const std::string settings =
      "PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL; "
      "PRAGMA cache_size = -" +
      std::to_string(options_.cache_kib) + ";";
  if (Status configured = connection->execute(settings); !configured) {
    return std::move(configured).error();
  }
  connection->set_wal_hook(
      [checkpointer = checkpointer_.get()](int pages) { checkpointer->on_commit(pages); });
  if (writing_stopped_) {
    if (Status stopped = connection->stop_writing(); !stopped) return std::move(stopped).error();
  }
  const auto now = SteadyClock::now();
  return std::make_unique<Entry>(Entry{std::move(*connection), now, now});
}

bool DbPool::is_stale(const Entry& entry, SteadyClock::time_point now) const {
  // Both limits are inclusive, so a time-out of zero makes every returned connection stale.
  return now - entry.returned_at >= options_.idle_timeout ||
         now - entry.opened_at >= options_.max_lifetime;
}

void DbPool::stop_writing() {
  writing_stopped_ = true;
  const std::lock_guard lock(mu_);
  std::erase_if(idle_, [this](const std::unique_ptr<Entry>& entry) {
    if (entry->connection.stop_writing()) return false;
    --open_count_;
    return true;
  });
}

void DbPool::release(std::unique_ptr<Entry> entry) {
  // A holder that gave the connection back mid-transaction must not pass its changes on.
  if (!entry->connection.in_autocommit()) (void)entry->connection.execute("ROLLBACK");
  entry->returned_at = SteadyClock::now();
  // Cannot fail on a healthy handle; a connection that might still write is not kept.
  const bool keep = !writing_stopped_ || entry->connection.stop_writing();
  const std::lock_guard lock(mu_);
  if (!keep) {
    --open_count_;
    freed_.notify_all();
    return;
  }
  idle_.push_back(std::move(entry));
  freed_.notify_all();
}

}  // namespace talmo::db
