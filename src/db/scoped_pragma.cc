#include "db/scoped_pragma.h"

#include <fmt/format.h>

#include <utility>

#include "db/query.h"

namespace talmo::db {
namespace {

// Pragmas take no bound parameters; name and value are the program's own.
Result<std::int64_t> read_pragma(Connection& connection, std::string_view name) {
  return query_integer(connection, fmt::format("PRAGMA {}", name));
}

Status write_pragma(Connection& connection, std::string_view name, std::int64_t value) {
  return connection.execute(fmt::format("PRAGMA {} = {}", name, value));
}

}  // namespace

Result<ScopedPragma> ScopedPragma::set(Connection& connection, std::string_view name,
                                       std::int64_t value) {
  auto previous = read_pragma(connection, name);
  if (!previous) return std::move(previous).error();
  if (Status written = write_pragma(connection, name, value); !written) return written.error();
  auto now = read_pragma(connection, name);
  if (!now) return std::move(now).error();
  if (*now != value) {
    return AppError::database(fmt::format("PRAGMA {} did not take the value {}", name, value));
  }
  return ScopedPragma(connection, name, *previous);
}

ScopedPragma::ScopedPragma(ScopedPragma&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr)),
      name_(std::move(other.name_)),
      previous_(other.previous_) {}

ScopedPragma::~ScopedPragma() {
  // Setting back a value the connection had cannot fail once setting another one worked.
  if (connection_ != nullptr) (void)write_pragma(*connection_, name_, previous_);
}

}  // namespace talmo::db
