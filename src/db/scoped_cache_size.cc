#include "db/scoped_cache_size.h"

#include <fmt/format.h>

#include <utility>

#include "db/query.h"

namespace talmo::db {
namespace {

// The pragma takes no bound parameter; the value is a number this program chose.
Status set_cache_size(Connection& connection, std::int64_t value) {
  return connection.execute(fmt::format("PRAGMA cache_size = {}", value));
}

}  // namespace

Result<ScopedCacheSize> ScopedCacheSize::set(Connection& connection, std::int64_t kib) {
  auto previous = query_integer(connection, "PRAGMA cache_size");
  if (!previous) return std::move(previous).error();
  if (Status changed = set_cache_size(connection, -kib); !changed) return changed.error();
  return ScopedCacheSize(connection, *previous);
}

ScopedCacheSize::ScopedCacheSize(ScopedCacheSize&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr)), previous_(other.previous_) {}

ScopedCacheSize::~ScopedCacheSize() {
  // Setting a size back cannot fail once setting it worked.
  if (connection_ != nullptr) (void)set_cache_size(*connection_, previous_);
}

}  // namespace talmo::db
