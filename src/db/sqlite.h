// A thin RAII layer over the SQLite C API: a connection, a prepared statement and a transaction.
// Every failure comes back as AppError Database carrying SQLite's own text.
//
// Thread rules: a Connection, and every Statement and Transaction made from it, is used by one
// thread at a time (the pool hands each connection to one task). Distinct connections may be used
// on distinct threads at once.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/statement_cache.h"
#include "error/result.h"

struct sqlite3;
struct sqlite3_module;
struct sqlite3_stmt;

namespace talmo::db {

class Statement;

// Prepared statements each connection keeps for reuse.
inline constexpr std::size_t kStatementCacheCapacity = 100;

class Connection {
 public:
  // Opens `path` for reading and writing, creating the file when missing. Sets nothing else: the
  // pool applies the connection settings. Gives Database when the file cannot be opened.
  static Result<Connection> open(const std::filesystem::path& path);

  // Runs one or more SQL statements without parameters, discarding any rows. Gives Database on
  // the first failing statement; the statements before it stay done.
  Status execute(std::string_view sql);

  // Compiles one statement (text after the first statement is ignored), or hands back an idle one
  // kept from an earlier use of the same text, reset and with no parameters bound. When the
  // Statement is destroyed it goes back to this connection's cache (or is finalised should the
  // connection be gone). Gives Database when it does not compile.
  Result<Statement> prepare(std::string_view sql);

  // Refuses every later change to the file through this connection, and closes it without
  // copying the write-ahead log back into the file: the file stays as it is. Gives Database.
  Status stop_writing();

  // Sets how long a statement waits for a lock held by another connection before failing busy.
  void set_busy_timeout(std::chrono::milliseconds timeout);

  // Rowid of the last successful INSERT on this connection.
  std::int64_t last_insert_rowid() const;
  // Rows changed by the last INSERT, UPDATE or DELETE on this connection.
  std::int64_t changes() const;
  // True when no transaction is open.
  bool in_autocommit() const;

  // Makes the table-valued function `name`, implemented by `module` (which must outlive the
  // connection), available on this connection; later calls with the same name do nothing. Gives
  // Database.
  Status ensure_module(const char* name, const sqlite3_module& module);

  // Calls `hook` with the number of pages in the write-ahead log after every commit on this
  // connection, on the committing thread. Replaces SQLite's automatic checkpoint, which would
  // otherwise run (and fsync) inside the commit; the hook must return at once.
  void set_wal_hook(std::function<void(int pages)> hook);

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  explicit Connection(sqlite3* db);

  // Declared before db_ so that it outlives the handle that points to it.
  std::unique_ptr<std::function<void(int)>> wal_hook_;
  std::vector<std::string> modules_;
  std::unique_ptr<sqlite3, Closer> db_;
  // Declared after db_ so that it finalises its statements before the handle closes.
  std::shared_ptr<StatementCache> cache_;
};

// A compiled statement. Parameters are numbered from 1 (?1, ?2 ...); result columns from 0.
class Statement {
 public:
  // Each bind gives Database when the index is out of range.
  Status bind(int index, std::int64_t value);
  Status bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
  Status bind(int index, double value);
  Status bind(int index, std::string_view text);
  Status bind(int index, const char* text) { return bind(index, std::string_view(text)); }
  Status bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
  Status bind(int index, std::span<const std::uint8_t> blob);
  Status bind(int index, std::nullopt_t);
  template <typename T>
  Status bind(int index, const std::optional<T>& value) {
    return value ? bind(index, *value) : bind(index, std::nullopt);
  }
  // Hands `pointer` to a table-valued function that reads it back under the same `type` (a
  // string literal); SQL text cannot forge such a value. What it points to must outlive the run.
  Status bind_pointer(int index, const void* pointer, const char* type);

  // Binds the arguments to ?1, ?2 ... in order. Gives Database on the first failing bind.
  template <typename... Args>
  Status bind_all(const Args&... args) {
    int index = 0;
    Status status;
    ((status = status.ok() ? bind(++index, args) : status), ...);
    return status;
  }

  // Advances to the next row: true when a row is ready, false when the statement is done. Gives
  // Database on failure (a constraint, a busy lock, ...).
  Result<bool> step();
  // Steps until done, discarding rows: for INSERT, UPDATE, DELETE and DDL. Gives Database.
  Status run();
  // Makes the statement ready to run again; bound values stay.
  void reset();

  // Column getters for the current row. A NULL reads as 0, 0.0, empty text or empty blob through
  // the plain getters and as nothing through the optional ones.
  bool is_null(int column) const;
  std::int64_t column_int64(int column) const;
  double column_double(int column) const;
  std::string column_text(int column) const;
  std::vector<std::uint8_t> column_blob(int column) const;
  std::optional<std::int64_t> column_optional_int64(int column) const;
  std::optional<double> column_optional_double(int column) const;
  std::optional<std::string> column_optional_text(int column) const;

 private:
  friend class Connection;
  struct Releaser {
    std::weak_ptr<StatementCache> cache;
    void operator()(sqlite3_stmt* stmt) const;
  };
  Statement(sqlite3_stmt* stmt, std::weak_ptr<StatementCache> cache)
      : stmt_(stmt, Releaser{std::move(cache)}) {}
  AppError error() const;

  std::unique_ptr<sqlite3_stmt, Releaser> stmt_;
};

// BEGIN IMMEDIATE on construction through `begin`; rolled back on destruction unless committed.
// The connection must outlive the transaction.
class Transaction {
 public:
  // Takes the write lock at once (waiting up to the busy time-out). Gives Database.
  static Result<Transaction> begin(Connection& connection);

  // Makes the changes durable. Gives Database; the transaction then rolls back on destruction.
  Status commit();

  Transaction(Transaction&& other) noexcept;
  Transaction& operator=(Transaction&&) = delete;
  Transaction(const Transaction&) = delete;
  ~Transaction();

 private:
  explicit Transaction(Connection& connection) : connection_(&connection) {}

  Connection* connection_;  // null once committed or moved from
};

}  // namespace talmo::db
