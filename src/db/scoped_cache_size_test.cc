#include "db/scoped_cache_size.h"

#include <gtest/gtest.h>

#include "db/query.h"
#include "testing/migrated_db.h"

namespace talmo::db {
namespace {

// A pooled connection goes back to the pool with its usual cache, whichever way the job ended.
TEST(ScopedCacheSizeTest, GivesTheConnectionItsSizeBack) {
  testing::MigratedDb db;
  auto connection = db.connection();
  const auto cache_size = [&] { return query_integer(*connection, "PRAGMA cache_size").value(); };
  const std::int64_t usual = cache_size();
  {
    auto scope = ScopedCacheSize::set(*connection, 65536);
    ASSERT_TRUE(scope);
    EXPECT_EQ(cache_size(), -65536);
    const ScopedCacheSize moved = std::move(scope).value();  // only the last owner restores
    EXPECT_EQ(cache_size(), -65536);
  }
  EXPECT_EQ(cache_size(), usual);
}

}  // namespace
}  // namespace talmo::db
