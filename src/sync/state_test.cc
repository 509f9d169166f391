#include "sync/state.h"

#include <gtest/gtest.h>

#include "db/query.h"
#include "testing/learning_rows.h"
#include "testing/migrated_db.h"

namespace talmo::sync {
namespace {

TEST(SyncState, ReadsTheRowAndNeverInventsIt) {
  testing::MigratedDb db;
  db::PooledConnection connection = db.connection();
  const Result<SyncStateRow> fresh = load_sync_state(*connection);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->last_synced_usn, 0);
  EXPECT_EQ(fresh->history_backfilled, 0);
  EXPECT_EQ(fresh->account_email, std::nullopt);

  testing::exec(*connection,
                "UPDATE sync_state SET last_synced_usn = 42, history_backfilled = 1, "
                "account_email = 'a@b.c' WHERE id = 1");
  const Result<SyncStateRow> bound = load_sync_state(*connection);
  ASSERT_TRUE(bound);
  EXPECT_EQ(bound->last_synced_usn, 42);
  EXPECT_EQ(bound->history_backfilled, 1);
  EXPECT_EQ(bound->account_email, "a@b.c");

  testing::exec(*connection, "DELETE FROM sync_state");
  const Result<SyncStateRow> missing = load_sync_state(*connection);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), AppError::database(std::string(db::kNoRowsText)));
}

TEST(SyncState, TheBindingFollowsTheAccountWhateverItsLetterCase) {
  testing::MigratedDb db;
  db::PooledConnection connection = db.connection();
  testing::exec(*connection,
                "UPDATE sync_state SET last_synced_usn = 42, history_backfilled = 1, "
                "account_email = 'ann@example.com' WHERE id = 1");
  const struct {
    const char* email;
    std::int64_t cursor;
  } cases[] = {{"Ann@Example.COM", 42}, {"ann@example.com", 42}, {"bob@example.com", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.email);
    ASSERT_TRUE(check_sync_account(*connection, c.email));
    EXPECT_EQ(load_sync_state(*connection)->last_synced_usn, c.cursor);
  }
}

}  // namespace
}  // namespace talmo::sync
