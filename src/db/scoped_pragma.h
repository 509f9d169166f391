// Gives one job on a borrowed connection its own value of a connection setting (a pragma) and
// hands the connection its own value back when the job ends, so that the pool's connections keep
// their usual settings whatever a job needed. Belongs to the thread that holds the connection.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "db/sqlite.h"
#include "error/result.h"

namespace talmo::db {

class ScopedPragma {
 public:
  // Sets pragma `name` (a constant of the program, never outside text) of `connection`, which must
  // outlive the scope, to `value`. Gives Database when the pragma does not take that value (some
  // take none inside a transaction: open the scope before it), and then nothing changed.
  static Result<ScopedPragma> set(Connection& connection, std::string_view name,
                                  std::int64_t value);

  ScopedPragma(ScopedPragma&& other) noexcept;
  ScopedPragma& operator=(ScopedPragma&&) = delete;
  ScopedPragma(const ScopedPragma&) = delete;
  // Restores the value the connection had; end the scope after the job's transaction.
  ~ScopedPragma();

 private:
  ScopedPragma(Connection& connection, std::string_view name, std::int64_t previous)
      : connection_(&connection), name_(name), previous_(previous) {}

  Connection* connection_;  // null once moved from
  std::string name_;
  std::int64_t previous_;
};

}  // namespace talmo::db
