// StatementCache: the prepared statements of one connection kept for reuse, at most a fixed number,
// the least recently used finalised first. A statement given back is reset and its parameters
// cleared, so the next user starts clean.
//
// Thread rules: belongs to one connection and is used by the thread that holds it.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace talmo::db {

class StatementCache {
 public:
  explicit StatementCache(std::size_t capacity) : capacity_(capacity) {}
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;
  ~StatementCache();

  // An idle statement compiled from exactly `sql`, now owned by the caller; null when none.
  sqlite3_stmt* take(std::string_view sql);
  // Keeps `stmt` for reuse under its own SQL text; finalises the least recently used beyond the
  // capacity.
  void give_back(sqlite3_stmt* stmt);

  std::size_t size() const { return idle_.size(); }

 private:
  struct Idle {
    std::string sql;
    sqlite3_stmt* stmt;
  };

  const std::size_t capacity_;
  std::list<Idle> idle_;  // most recently given back first
};

}  // namespace talmo::db
