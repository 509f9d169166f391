/*
 * Wraps SQLite's C interface in owning types that report failures as values. A Connection opens
 * the database and prepares statements, taking them from a statement cache when it can; a
 * Statement is bound, stepped and read, and goes back to that cache when released. Errors are read
 * from the database handle directly after the failing call, before another call can replace them.
 * A Transaction rolls back on destruction unless its commit worked.
 */
#include "db/sqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace talmo::db {
namespace {

FaultCodes fault_codes(sqlite3* db) {
  return {.sqlite = sqlite3_extended_errcode(db), .system = sqlite3_system_errno(db)};
}

AppError database_error(sqlite3* db) {
  return AppError::database(sqlite3_errmsg(db), fault_codes(db));
}

}  // namespace

// The v2 form may be called while statements are still open: SQLite then keeps the handle until
// the last of them is finalized, which lets a Statement outlive its Connection.
void Connection::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

Connection::Connection(sqlite3* db)
    : db_(db), cache_(std::make_shared<StatementCache>(kStatementCacheCapacity)) {}

Result<Connection> Connection::open(const std::filesystem::path& path) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection connection(raw);  // owns the handle even when opening failed
  if (rc != SQLITE_OK) {
    // SQLite normally gives a handle even for a failed open, and the message is read from it.
    // Without a handle, as when memory ran out, only the return code is left to describe the
    // failure.
    return raw != nullptr ? database_error(raw)
                          : AppError::database(sqlite3_errstr(rc), FaultCodes{.sqlite = rc});
  }
  sqlite3_extended_result_codes(raw, 1);
  return connection;
}

Status Connection::execute(std::string_view sql) {
  const std::string text(sql);  // sqlite3_exec wants a terminated string
  char* message = nullptr;
  const int rc = sqlite3_exec(db_.get(), text.c_str(), nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return {};
  AppError error = AppError::database(message != nullptr ? message : sqlite3_errstr(rc),
                                      {.sqlite = rc, .system = sqlite3_system_errno(db_.get())});
  // The message was allocated by SQLite and is freed only after the error has been built from it.
  // Freeing null does nothing.
  sqlite3_free(message);
  return error;
}

Result<Statement> Connection::prepare(std::string_view sql) {
  if (sqlite3_stmt* cached = cache_->take(sql)) return Statement(cached, cache_);
  sqlite3_stmt* raw = nullptr;
  // Only the first statement in sql is compiled; several statements need execute. The persistent
  // flag tells SQLite that the statement will be kept for long.
  const int rc = sqlite3_prepare_v3(db_.get(), sql.data(), static_cast<int>(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  Statement statement(raw, cache_);
  if (rc != SQLITE_OK) return database_error(db_.get());
  // Blank text or a lone comment compiles without an error but yields no statement.
  if (raw == nullptr) return AppError::database("empty statement");
  return statement;
}

Status Connection::stop_writing() {
  // Closing the last connection normally copies the write-ahead log into the database file.
  // query_only does not prevent that, so it is switched off separately.
  if (sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) != SQLITE_OK) {
    return database_error(db_.get());
  }
  return execute("PRAGMA query_only = ON");
}

void Connection::set_busy_timeout(std::chrono::milliseconds timeout) {
  sqlite3_busy_timeout(db_.get(), static_cast<int>(timeout.count()));
}

std::int64_t Connection::last_insert_rowid() const { return sqlite3_last_insert_rowid(db_.get()); }

std::int64_t Connection::changes() const { return sqlite3_changes64(db_.get()); }

bool Connection::in_autocommit() const { return sqlite3_get_autocommit(db_.get()) != 0; }

Status Connection::ensure_module(const char* name, const sqlite3_module& module) {
  if (std::find(modules_.begin(), modules_.end(), name) != modules_.end()) return {};
  // SQLite keeps the address of module, so it must live as long as the connection.
  if (sqlite3_create_module_v2(db_.get(), name, &module, nullptr, nullptr) != SQLITE_OK) {
    return database_error(db_.get());
  }
  modules_.emplace_back(name);
  return {};
}

void Connection::set_wal_hook(std::function<void(int pages)> hook) {
  // The function lives on the heap because SQLite keeps its bare address, which must stay the same
  // when the Connection is moved. Setting a hook also replaces SQLite's automatic checkpoints.
  wal_hook_ = std::make_unique<std::function<void(int)>>(std::move(hook));
  sqlite3_wal_hook(
      db_.get(),
      [](void* hook, sqlite3*, const char*, int pages) {
        (*static_cast<std::function<void(int)>*>(hook))(pages);
        return SQLITE_OK;
      },
      wal_hook_.get());
}

void Statement::Releaser::operator()(sqlite3_stmt* stmt) const {
  // The cache is held weakly: once it is gone, the statement is finalized here instead.
  if (const std::shared_ptr<StatementCache> alive = cache.lock()) {
    alive->give_back(stmt);
  } else {
    sqlite3_finalize(stmt);
  }
}

AppError Statement::error() const { return database_error(sqlite3_db_handle(stmt_.get())); }

// Parameters count from 1, while the columns of a row count from 0.
Status Statement::bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(stmt_.get(), index, value) != SQLITE_OK) return error();
  return {};
}

Status Statement::bind(int index, double value) {
  if (sqlite3_bind_double(stmt_.get(), index, value) != SQLITE_OK) return error();
  return {};
}

Status Statement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go after this call.
  if (sqlite3_bind_text64(stmt_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT,
                          SQLITE_UTF8) != SQLITE_OK) {
    return error();
  }
  return {};
}

Status Statement::bind(int index, std::span<const std::uint8_t> blob) {
  if (sqlite3_bind_blob64(stmt_.get(), index, blob.data(), blob.size(), SQLITE_TRANSIENT) !=
      SQLITE_OK) {
    return error();
  }
  return {};
}

// No destructor is passed, so the caller keeps ownership and the object must live while the
// statement uses it.
Status Statement::bind_pointer(int index, const void* pointer, const char* type) {
  // SQLite hands the pointer back unchanged; it never writes through it.
  if (sqlite3_bind_pointer(stmt_.get(), index, const_cast<void*>(pointer), type, nullptr) !=
      SQLITE_OK) {
    return error();
  }
  return {};
}

Status Statement::bind(int index, std::nullopt_t) {
  if (sqlite3_bind_null(stmt_.get(), index) != SQLITE_OK) return error();
  return {};
}

Result<bool> Statement::step() {
  const int rc = sqlite3_step(stmt_.get());
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  return error();
}

Status Statement::run() {
  for (;;) {
    Result<bool> row = step();
    if (!row) return std::move(row).error();
    if (!*row) return {};
  }
}

void Statement::reset() { sqlite3_reset(stmt_.get()); }

bool Statement::is_null(int column) const {
  return sqlite3_column_type(stmt_.get(), column) == SQLITE_NULL;
}

std::int64_t Statement::column_int64(int column) const {
  return sqlite3_column_int64(stmt_.get(), column);
}

double Statement::column_double(int column) const {
  return sqlite3_column_double(stmt_.get(), column);
}

std::string Statement::column_text(int column) const {
  const auto* text = sqlite3_column_text(stmt_.get(), column);
  if (text == nullptr) return {};
  // The length is asked after the text, as the conversion to text can change it; it also keeps
  // embedded zero bytes.
  return {reinterpret_cast<const char*>(text),
          static_cast<std::size_t>(sqlite3_column_bytes(stmt_.get(), column))};
}

std::vector<std::uint8_t> Statement::column_blob(int column) const {
  const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_.get(), column));
  if (data == nullptr) return {};
  return {data, data + sqlite3_column_bytes(stmt_.get(), column)};
}

std::optional<std::int64_t> Statement::column_optional_int64(int column) const {
  // Needed because SQLite reads NULL as 0.
  if (is_null(column)) return std::nullopt;
  return column_int64(column);
}

std::optional<double> Statement::column_optional_double(int column) const {
  if (is_null(column)) return std::nullopt;
  return column_double(column);
}

std::optional<std::string> Statement::column_optional_text(int column) const {
  if (is_null(column)) return std::nullopt;
  return column_text(column);
}

Result<Transaction> Transaction::begin(Connection& connection) {
  // IMMEDIATE takes the write lock at once, so a competing writer shows up here and not at the
  // first write.
  if (Status begun = connection.execute("BEGIN IMMEDIATE"); !begun) {
    return std::move(begun).error();
  }
  return Transaction(connection);
}

Status Transaction::commit() {
  Status committed = connection_->execute("COMMIT");
  // After a failed commit the pointer stays, so the destructor can still roll back.
  if (committed) connection_ = nullptr;
  return committed;
}

Transaction::Transaction(Transaction&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr)) {}

Transaction::~Transaction() {
  // A failed COMMIT may already have ended the transaction; only roll back one that is open.
  if (connection_ != nullptr && !connection_->in_autocommit()) {
    (void)connection_->execute("ROLLBACK");
  }
}

}  // namespace talmo::db
