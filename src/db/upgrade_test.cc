// Databases left at earlier migrations by earlier versions of the program, holding rows in every
// table they have, brought up to the last migration.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "db/migrate.h"
#include "testing/column_texts.h"
#include "testing/migrated_db.h"
#include "testing/temp_dir.h"

namespace talmo::db {
namespace {

using Rows = std::vector<std::string>;

using testing::column_texts;

// Rows an earlier program could have written, each from the migration that made them possible.
struct Fill {
  // The number of migrations that must have run before `sql` can; an entry is used when this is at
  // most the stop being tested.
  std::int64_t since;
  const char* sql;
};
// The entries run in this order, all after the database has reached its stop, so each must also be
// valid in the later schemas up to the highest stop tested. Later entries build on earlier ones:
// 27 names the card 'uid-1' that 26 labelled, and 30 points at the event 'e1' that 27 inserted. A
// stop of 9 uses the entries for 1, 4 and 7.
constexpr Fill kFills[] = {
    {1, R"sql(
      INSERT INTO vocab_cards (id, word, meaning, example) VALUES
        (1, 'apple', 'quả táo', 'An apple a day.'), (2, 'banana', 'quả chuối', NULL),
        (3, 'cherry', 'quả anh đào', NULL), (4, 'damson', 'mận', NULL);
      DELETE FROM vocab_cards WHERE id = 4;
      INSERT INTO srs_state (card_id, reps, state, last_review) VALUES
        (1, 3, 2, '2026-01-01T00:00:00Z'), (2, 1, 1, NULL);
      INSERT INTO review_log (id, card_id, rating) VALUES (1, 1, 3), (2, 2, 1);
      UPDATE pet_state SET exp = 42, hunger_level = 55.5;
    )sql"},
    {4, R"sql(
      INSERT INTO feeding_sessions (id, session_type, expires_at, source)
        VALUES ('s1', 'due_review', '2026-01-01T00:10:00Z', 'due');
      INSERT INTO review_log (id, card_id, rating, session_id, reward_xp) VALUES (3, 1, 4, 's1', 5);
      INSERT INTO feeding_session_items (id, session_id, card_id, position, front_snapshot,
                                         back_snapshot, due_date_snapshot, review_log_id)
        VALUES (1, 's1', 1, 0, 'apple', 'quả táo', '2026-01-01T00:00:00Z', 3);
    )sql"},
    {7, R"sql(
      UPDATE vocab_cards SET deck_id = 1 WHERE id IN (1, 2);
      INSERT INTO decks (name, level) VALUES ('Mine', 'custom');
      DELETE FROM decks WHERE name = 'Mine';
      INSERT INTO decks (name, level) VALUES ('Kept', 'custom');
    )sql"},
    {12, "UPDATE srs_state SET mastered_at = '2026-01-02T00:00:00Z' WHERE card_id = 2;"},
    {15, "UPDATE vocab_cards SET us_audio = 'https://media.example/apple.mp3' WHERE id = 1;"},
    {19, R"sql(
      INSERT INTO vocab_cards (word, meaning, deck_id, pinyin, tone_marks)
        VALUES ('你好', 'xin chào', 20, 'nǐ hǎo', '3 3');
    )sql"},
    {24, "INSERT INTO achievement_unlocks (key) VALUES ('first_review');"},
    {26, "UPDATE vocab_cards SET uid = 'uid-' || id;"},
    {27, R"sql(
      INSERT INTO sync_outbox (event_id, event_type, card_uid, rating, occurred_at, needs_push)
        VALUES ('e1', 'review', 'uid-1', 3, '2026-01-01T00:00:00.000Z', 1);
    )sql"},
    {29, "UPDATE sync_state SET last_synced_usn = 7, account_email = 'learner@example.com';"},
    {30, "UPDATE review_log SET sync_event_id = 'e1' WHERE id = 1;"},
};

// Leaves out the two bookkeeping tables. The AUTOINCREMENT counters may rightly grow during an
// upgrade, so they are compared separately, through sequences().
Rows data_tables(Connection& connection) {
  return column_texts(connection,
                      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT IN "
                      "('sqlite_sequence', '_schema_migrations')");
}

std::map<std::string, std::int64_t> sequences(Connection& connection) {
  std::map<std::string, std::int64_t> seqs;
  for (const std::string& row :
       column_texts(connection, "SELECT name || ' ' || seq FROM sqlite_sequence")) {
    // Splits at the first space, so "decks 21" becomes decks and 21; this relies on table names
    // without spaces.
    seqs[row.substr(0, row.find(' '))] = std::stoll(row.substr(row.find(' ') + 1));
  }
  return seqs;
}

// The table name is pasted into the SQL between single quotes, so it must not contain one.
Rows column_names(Connection& connection, const std::string& table) {
  return column_texts(connection, fmt::format("SELECT name FROM pragma_table_info('{}')", table));
}

// The rows of `table`, sorted, each as its values in `columns` (quoted) joined by '|'.
Rows table_rows(Connection& connection, const std::string& table, const Rows& columns) {
  std::string select;
  for (const std::string& name : columns) {
    // quote() keeps NULL apart from text and keeps the row readable: joining a bare NULL with ||
    // would turn the whole row into NULL. Card 2 in the columns id, word and example reads
    // 2|'banana'|NULL.
    select += (select.empty() ? "" : " || '|' || ") + fmt::format("quote({})", name);
  }
  Rows rows = column_texts(connection, fmt::format("SELECT {} FROM {}", select, table));
  // std::includes needs both of its ranges sorted, and a rebuilt table may return its rows in
  // another order.
  std::sort(rows.begin(), rows.end());
  return rows;
}

// ifnull is needed because the indexes SQLite makes for UNIQUE and PRIMARY KEY have no SQL text.
// Ordering by name hides differences in the order of creation.
Rows schema_text(Connection& connection) {
  return column_texts(connection,
                      "SELECT type || ' ' || name || ' ' || ifnull(sql, '') FROM sqlite_master "
                      "ORDER BY name");
}

class UpgradeTest : public ::testing::TestWithParam<std::int64_t> {};

// The parameter is how many migrations the old database had. The test migrates that far, fills the
// tables, records rows and counters, runs the full list and compares. A second database, migrated
// from nothing, shows what the final schema should be.
TEST_P(UpgradeTest, NoRowIsLostOnTheWayToTheLastMigration) {
  const std::int64_t stop = GetParam();
  testing::TempDir dir;
  const auto pool = DbPool::create(dir.path() / "talmo.db");
  Result<PooledConnection> lease = pool->acquire();
  ASSERT_TRUE(lease);
  Connection& connection = **lease;

  const std::span<const Migration> all = compiled_migrations();
  // first(stop) takes a count, so a stop must not exceed the number of compiled migrations.
  ASSERT_TRUE(run_migrations(connection, all.first(stop)));
  for (const Fill& fill : kFills) {
    if (fill.since <= stop) ASSERT_TRUE(connection.execute(fill.sql)) << fill.since;
  }
  std::map<std::string, Rows> columns_before;
  for (const std::string& table : data_tables(connection)) {
    columns_before[table] = column_names(connection, table);
  }
  const std::map<std::string, std::int64_t> sequences_before = sequences(connection);
  std::map<std::string, Rows> rows_before;

  // Snapshot in the columns that survive to the end (migration 5 drops one on purpose; the schema
  // comparison below catches any other loss of a column).
  testing::MigratedDb fresh;
  PooledConnection fresh_connection = fresh.connection();
  // Narrows columns_before in place, because the same column list must be used again after the
  // upgrade for the row texts to be comparable. The rows are read here, before the remaining
  // migrations run.
  for (auto& [table, columns] : columns_before) {
    const Rows final_columns = column_names(*fresh_connection, table);
    std::erase_if(columns, [&](const std::string& c) {
      return std::find(final_columns.begin(), final_columns.end(), c) == final_columns.end();
    });
    rows_before[table] = table_rows(connection, table, columns);
  }

  ASSERT_TRUE(run_migrations(connection, all));

  for (const auto& [table, rows] : rows_before) {
    SCOPED_TRACE(table);
    const Rows after = table_rows(connection, table, columns_before.at(table));
    // Asks only that every old row is still there with the same values; additional rows pass,
    // since migrations may insert their own. Old rows A and B pass against A, B, C, but not if B
    // has changed in any compared column.
    EXPECT_TRUE(std::includes(after.begin(), after.end(), rows.begin(), rows.end()))
        << "a row was lost or changed";
  }
  EXPECT_TRUE(column_texts(connection, "PRAGMA foreign_key_check").empty());
  EXPECT_EQ(column_texts(connection, "PRAGMA integrity_check"), Rows{"ok"});
  // Enforcement must be on when the migrations return, or later writes on this connection could
  // leave orphan rows unnoticed.
  EXPECT_EQ(column_texts(connection, "PRAGMA foreign_keys"), Rows{"1"});
  for (const auto& [table, seq] : sequences_before) {
    SCOPED_TRACE(table);
    // A counter can be higher than any id present: if row 4 was the last inserted and then
    // deleted, the counter stays 4 while the highest id is 3. Rebuilding a table from its rows
    // alone would lose that. A table missing from the new map reads as 0 and fails as well.
    EXPECT_GE(sequences(connection)[table], seq) << "AUTOINCREMENT would hand out an old id again";
  }
  // Card 4 was deleted before the upgrade, so a row here would mean that a migration had given its
  // id to another card.
  EXPECT_TRUE(column_texts(connection, "SELECT id FROM vocab_cards WHERE id = 4").empty());

  // Upgrading an old file and creating a new one must end in the same schema, down to the stored
  // SQL text.
  EXPECT_EQ(schema_text(connection), schema_text(*fresh_connection));

  // Only these stops have cards in deck 1 before migration 10 runs: the fill that puts them there
  // needs 7, and from 10 on the copying was over before the fill. The originals have reps 3 and 1,
  // so 0 shows that the copies start afresh. Cherry has no deck and is not copied.
  if (stop >= 7 && stop < 10) {
    // Migration 10 copied deck 1 into the new Starter deck, each copy with a new scheduling row.
    EXPECT_EQ(
        column_texts(connection,
                     "SELECT c.word || ' ' || s.reps FROM vocab_cards c JOIN decks d ON d.id = "
                     "c.deck_id JOIN srs_state s ON s.card_id = c.id WHERE d.level = 'starter' "
                     "ORDER BY c.word"),
        (Rows{"apple 0", "banana 0"}));
  }
}

// 9 and 10 lie on either side of the migration that copies deck 1. The generator names the cases
// by stop, such as version9.
INSTANTIATE_TEST_SUITE_P(StoppedAt, UpgradeTest,
                         ::testing::Values(1, 4, 7, 9, 10, 15, 19, 20, 26, 29, 30, 31, 32),
                         [](const auto& info) { return fmt::format("version{}", info.param); });

// An orphan review-log row an old file already held (written with foreign keys off) must not stop
// every later migration; a violation a migration brings in itself still does (migrate_test).
TEST(OldOrphanTest, AnOrphanRowFromBeforeDoesNotBlockTheMigrations) {
  testing::TempDir dir;
  const auto pool = DbPool::create(dir.path() / "talmo.db");
  Result<PooledConnection> lease = pool->acquire();
  ASSERT_TRUE(lease);
  const std::span<const Migration> all = compiled_migrations();
  ASSERT_TRUE(run_migrations(**lease, all.first(20)));
  ASSERT_TRUE((*lease)->execute(R"sql(
    PRAGMA foreign_keys = OFF;
    INSERT INTO review_log (id, card_id, rating) VALUES (77, 987654, 3);
    PRAGMA foreign_keys = ON;
  )sql"));
  const Status migrated = run_migrations(**lease, all);
  ASSERT_TRUE(migrated) << migrated.error().message();
  // One bookkeeping row for each migration shows that the run reached the end.
  EXPECT_EQ(column_texts(**lease, "SELECT count(*) FROM _schema_migrations"),
            Rows{std::to_string(all.size())});
  // The orphan must be tolerated, not deleted or changed.
  EXPECT_EQ(column_texts(**lease, "SELECT card_id FROM review_log WHERE id = 77"), Rows{"987654"});
}

TEST(RetiredHostTest, LinksToTheRetiredHostAreClearedOthersStay) {
  testing::TempDir dir;
  const auto pool = DbPool::create(dir.path() / "talmo.db");
  Result<PooledConnection> lease = pool->acquire();
  ASSERT_TRUE(lease);
  const std::span<const Migration> all = compiled_migrations();
  // Stops at 32 so that the rows below exist before the migrations that clear the links.
  ASSERT_TRUE(run_migrations(**lease, all.first(32)));
  ASSERT_TRUE((*lease)->execute(R"sql(
    INSERT INTO vocab_cards (word, meaning, uk_audio, us_audio, image) VALUES
      ('apple', 'm', 'https://legacy-media.talmo.invalid/uk/apple.mp3',
       'https://media.example/us/apple.mp3', 'https://legacy-media.talmo.invalid/apple.png'),
      ('pear', 'm', NULL, 'https://legacy-media.talmo.invalid/us/pear.mp3', NULL);
  )sql"));
  ASSERT_TRUE(run_migrations(**lease, all));
  // Each column is judged by itself: apple loses two links but keeps the one on another host.
  // quote() makes a cleared link visible as NULL.
  EXPECT_EQ(
      column_texts(**lease,
                   "SELECT word || ' ' || quote(uk_audio) || ' ' || quote(us_audio) || ' ' || "
                   "quote(image) FROM vocab_cards ORDER BY word"),
      (Rows{"apple NULL 'https://media.example/us/apple.mp3' NULL", "pear NULL NULL NULL"}));
}

}  // namespace
}  // namespace talmo::db
