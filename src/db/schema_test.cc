// The schema that the 35 migrations leave on a new database, and the rules its constraints enforce.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "db/migration.h"

#include "testing/migrated_db.h"

namespace talmo::db {
namespace {

// Reads every row of a query whose columns are all read as text, joined by `separator`.
std::vector<std::string> rows(Connection& connection, const std::string& sql, int columns,
                              std::string_view separator = " ") {
  // A statement that fails to prepare is recorded as a test failure together with its SQL, and the
  // caller still gets an empty list, so the test goes on to its own comparison.
  Result<Statement> query = connection.prepare(sql);
  EXPECT_TRUE(query) << sql;
  std::vector<std::string> out;
  // The check of query comes first because its value may only be read when preparing worked. After
  // that each step moves to the next row, and the loop ends when step gives false.
  while (query && *query->step()) {
    std::string row;
    for (int i = 0; i < columns; ++i) {
      if (i > 0) row += separator;
      // NULL has to be asked for separately, since column_text gives an empty string for it.
      // Without this a NULL and an empty text would look the same in the expected values.
      row += query->is_null(i) ? "NULL" : query->column_text(i);
    }
    out.push_back(row);
  }
  return out;
}

// " where <condition>" for a partial index, with its spacing squeezed; empty for a full one.
std::string partial_index_condition(Connection& connection, const std::string& index) {
  // An index that SQLite makes for a constraint, such as sqlite_autoindex_decks_1, has no SQL of
  // its own. Its sql column is NULL, which rows turns into the word NULL, so no WHERE is found
  // below and the result is empty.
  const std::vector<std::string> sql =
      rows(connection, fmt::format("SELECT sql FROM sqlite_schema WHERE name = '{}'", index), 1);
  if (sql.empty()) return "";
  // The stored SQL keeps the line breaks of its CREATE INDEX statement. They must become single
  // spaces first, because the dot in the pattern below does not match a line break and a condition
  // spread over two lines would be missed.
  const std::string squeezed = std::regex_replace(sql.front(), std::regex("\\s+"), " ");
  std::smatch condition;
  // The keyword is found in either case, but the captured condition keeps its own spelling. For
  // idx_vocab_cards_lacking_phonetics the capture is "phon_br IS NULL OR phon_br = ''".
  if (!std::regex_search(squeezed, condition, std::regex(" WHERE (.*)$", std::regex::icase))) {
    return "";
  }
  return " where " + condition[1].str();
}

// A readable dump of tables, columns (type, NOT NULL, default, primary key), indexes (with the
// collation of each key column and a partial index's condition) and foreign keys, in name order.
std::string dump_schema(Connection& connection) {
  std::string dump;
  // sqlite_sequence is SQLite's own table for AUTOINCREMENT counters and is left out. Names sort
  // by byte value, which puts _schema_migrations before achievement_unlocks, as the underscore
  // comes before the small letters.
  for (const std::string& table :
       rows(connection,
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' "
            "ORDER BY name",
            1)) {
    dump += "table " + table + "\n";
    // Each column becomes one ready line, for example "hunger_level REAL NOT NULL DEFAULT 80.0".
    // The default is guarded by iif because joining text with NULL gives NULL, which would lose
    // the whole line of a column without a default. The word notnull is quoted because it is also
    // an SQL keyword.
    for (const std::string& column : rows(connection,
                                          fmt::format("SELECT name || ' ' || type || "
                                                      "iif(\"notnull\", ' NOT NULL', '') || "
                                                      "iif(dflt_value IS NULL, '', ' DEFAULT ' || "
                                                      "dflt_value) || iif(pk, ' PRIMARY KEY', '') "
                                                      "FROM pragma_table_info('{}')",
                                                      table),
                                          1)) {
      dump += "  " + column + "\n";
    }
    // The origin column tells where an index comes from: c for a CREATE INDEX statement, u for a
    // UNIQUE constraint and pk for a primary key. Sorting by name keeps the dump independent of
    // the order in which indexes were made.
    for (const std::string& index : rows(
             connection,
             fmt::format("SELECT name, CASE WHEN \"unique\" THEN 'unique' ELSE 'plain' END, origin "
                         "FROM pragma_index_list('{}') ORDER BY name",
                         table),
             3)) {
      // The row reads like "idx_decks_active plain c", so the name is the part before the first
      // space. This holds as long as index names contain no space.
      const std::string name = index.substr(0, index.find(' '));
      std::string keys;
      for (const std::string& key :
           rows(connection,
                fmt::format("SELECT name, coll FROM pragma_index_xinfo('{}') WHERE key "
                            "ORDER BY seqno",
                            name),
                2, "/")) {
        // The separator is added only from the second key on, giving "session_id/BINARY,
        // position/BINARY" for a key of two columns.
        keys += (keys.empty() ? "" : ", ") + key;
      }
      dump +=
          "  index " + index + " (" + keys + ")" + partial_index_condition(connection, name) + "\n";
    }
    // A line reads as column, parent table, parent column and delete action, for example "card_id
    // vocab_cards id CASCADE". Sorting by the referencing column gives the lines a fixed order.
    for (const std::string& key :
         rows(connection,
              fmt::format("SELECT \"from\", \"table\", \"to\", on_delete FROM "
                          "pragma_foreign_key_list('{}') ORDER BY \"from\"",
                          table),
              4)) {
      dump += "  foreign key " + key + "\n";
    }
  }
  return dump;
}

// Tables, columns (type, NOT NULL, default, primary key), indexes with the collation of each key
// column, and foreign keys with their ON DELETE action.
constexpr std::string_view kFinalSchema = R"(table _schema_migrations
  version BIGINT NOT NULL PRIMARY KEY
  description TEXT NOT NULL
  installed_on TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP
  success BOOLEAN NOT NULL
  checksum BLOB NOT NULL
  execution_time BIGINT NOT NULL
  index sqlite_autoindex__schema_migrations_1 unique pk (version/BINARY)
table achievement_unlocks
  key TEXT NOT NULL PRIMARY KEY
  unlocked_at TEXT NOT NULL DEFAULT strftime('%Y-%m-%dT%H:%M:%SZ', 'now')
  index sqlite_autoindex_achievement_unlocks_1 unique pk (key/BINARY)
table chinese_example_refresh
  done INTEGER NOT NULL DEFAULT 0
table decks
  id INTEGER PRIMARY KEY
  name TEXT NOT NULL
  level TEXT NOT NULL
  is_builtin INTEGER NOT NULL DEFAULT 0
  is_active INTEGER NOT NULL DEFAULT 1
  is_archived INTEGER NOT NULL DEFAULT 0
  created_at TEXT NOT NULL DEFAULT strftime('%Y-%m-%dT%H:%M:%SZ', 'now')
  index idx_decks_active plain c (is_active/BINARY)
table feeding_session_items
  id INTEGER PRIMARY KEY
  session_id TEXT NOT NULL
  card_id INTEGER NOT NULL
  position INTEGER NOT NULL
  front_snapshot TEXT NOT NULL
  back_snapshot TEXT NOT NULL
  example_snapshot TEXT
  due_date_snapshot TEXT NOT NULL
  reps_snapshot INTEGER NOT NULL DEFAULT 0
  lapses_snapshot INTEGER NOT NULL DEFAULT 0
  submitted_at TEXT
  rating INTEGER
  review_log_id INTEGER
  reward_hunger REAL NOT NULL DEFAULT 0.0
  reward_xp INTEGER NOT NULL DEFAULT 0
  next_due TEXT
  scheduled_days INTEGER
  reward_capped INTEGER NOT NULL DEFAULT 0
  example_vi_snapshot TEXT
  index idx_feeding_session_items_session plain c (session_id/BINARY, position/BINARY)
  index sqlite_autoindex_feeding_session_items_1 unique u (session_id/BINARY, card_id/BINARY)
  foreign key review_log_id review_log id SET NULL
  foreign key session_id feeding_sessions id CASCADE
table feeding_sessions
  id TEXT NOT NULL PRIMARY KEY
  session_type TEXT NOT NULL
  created_at TEXT NOT NULL DEFAULT strftime('%Y-%m-%dT%H:%M:%SZ', 'now')
  expires_at TEXT NOT NULL
  completed_at TEXT
  source TEXT NOT NULL
  expired_at TEXT
  index idx_feeding_sessions_active plain c (completed_at/BINARY, expired_at/BINARY, expires_at/BINARY)
  index sqlite_autoindex_feeding_sessions_1 unique pk (id/BINARY)
table pet_state
  id INTEGER PRIMARY KEY
  hunger_level REAL NOT NULL DEFAULT 80.0
  exp INTEGER NOT NULL DEFAULT 0
  level INTEGER NOT NULL DEFAULT 1
  position_x INTEGER NOT NULL DEFAULT 100
  position_y INTEGER NOT NULL DEFAULT 100
  updated_at TEXT NOT NULL DEFAULT strftime('%Y-%m-%dT%H:%M:%SZ', 'now')
  new_cards_today INTEGER NOT NULL DEFAULT 0
  new_cards_date TEXT NOT NULL DEFAULT '1970-01-01'
  new_card_cap INTEGER NOT NULL DEFAULT 5
  is_paused INTEGER NOT NULL DEFAULT 0
  paused_at_ms INTEGER
table review_log
  id INTEGER PRIMARY KEY
  card_id INTEGER NOT NULL
  rating INTEGER NOT NULL
  reviewed_at TEXT NOT NULL DEFAULT strftime('%Y-%m-%dT%H:%M:%SZ', 'now')
  elapsed_ms INTEGER
  source TEXT NOT NULL DEFAULT 'due'
  session_id TEXT
  reward_hunger REAL NOT NULL DEFAULT 0.0
  reward_xp INTEGER NOT NULL DEFAULT 0
  sync_event_id TEXT
  index idx_review_log_card_date plain c (card_id/BINARY, reviewed_at/BINARY)
  index idx_review_log_sync_event_id unique c (sync_event_id/BINARY)
  foreign key card_id vocab_cards id CASCADE
  foreign key session_id feeding_sessions id SET NULL
table srs_state
  card_id INTEGER PRIMARY KEY
  due_date TEXT NOT NULL DEFAULT strftime('%Y-%m-%dT%H:%M:%SZ', 'now')
  stability REAL NOT NULL DEFAULT 0.0
  difficulty REAL NOT NULL DEFAULT 0.0
  elapsed_days INTEGER NOT NULL DEFAULT 0
  scheduled_days INTEGER NOT NULL DEFAULT 0
  reps INTEGER NOT NULL DEFAULT 0
  lapses INTEGER NOT NULL DEFAULT 0
  state INTEGER NOT NULL DEFAULT 0
  last_review TEXT
  learning_step INTEGER NOT NULL DEFAULT 0
  mastered_at TEXT
  index idx_srs_due plain c (due_date/BINARY)
  index idx_srs_mastered plain c (mastered_at/BINARY)
  foreign key card_id vocab_cards id CASCADE
table sync_outbox
  event_id TEXT NOT NULL PRIMARY KEY
  event_type TEXT NOT NULL
  card_uid TEXT
  achievement_key TEXT
  rating INTEGER
  reward_xp INTEGER
  occurred_at TEXT NOT NULL
  device_id_hash TEXT
  needs_push INTEGER NOT NULL DEFAULT 0
  created_at TEXT NOT NULL DEFAULT strftime('%Y-%m-%dT%H:%M:%SZ', 'now')
  index idx_sync_outbox_card_uid plain c (card_uid/BINARY, occurred_at/BINARY)
  index sqlite_autoindex_sync_outbox_1 unique pk (event_id/BINARY)
table sync_state
  id INTEGER PRIMARY KEY
  last_synced_usn INTEGER NOT NULL DEFAULT 0
  history_backfilled INTEGER NOT NULL DEFAULT 0
  account_email TEXT
  updated_at TEXT
  confirmation_pending INTEGER NOT NULL DEFAULT 0
table vocab_cards
  id INTEGER PRIMARY KEY
  word TEXT NOT NULL
  meaning TEXT NOT NULL
  example TEXT
  created_at TEXT NOT NULL DEFAULT strftime('%Y-%m-%dT%H:%M:%SZ', 'now')
  deck_id INTEGER NOT NULL DEFAULT 6
  phon_br TEXT
  phon_n_am TEXT
  pos TEXT
  uk_audio TEXT
  us_audio TEXT
  image TEXT
  example_vi TEXT
  pinyin TEXT
  tone_marks TEXT
  uid TEXT
  client_updated_at TEXT
  deleted_at TEXT
  sync_dirty INTEGER NOT NULL DEFAULT 0
  index idx_vocab_cards_deck plain c (deck_id/BINARY)
  index idx_vocab_cards_lacking_phonetics plain c (deck_id/BINARY) where phon_br IS NULL OR phon_br = ''
  index idx_vocab_cards_uid unique c (uid/BINARY)
  index sqlite_autoindex_vocab_cards_1 unique u (word/NOCASE, deck_id/BINARY)
)";

// Gives each test its own migrated database and one connection to it, so rows that one test
// inserts are not seen by another.
class SchemaTest : public ::testing::Test {
 protected:
  SchemaTest() : connection_(db_.connection()) {}

  // Joins columns with a bar instead of the space that rows uses by default, because values such
  // as the deck name "My Words" contain spaces and the column borders would be lost.
  std::vector<std::string> query(const std::string& sql, int columns) {
    return rows(*connection_, sql, columns, "|");
  }

  // The order of these two members matters. The database is built first, since the connection is
  // taken from it, and it is destroyed last, after the connection has been given back.
  testing::MigratedDb db_;
  PooledConnection connection_;
};

// Compares the whole dump as one text, so a migration that adds, drops or changes a table, column,
// index or foreign key also needs a matching change in kFinalSchema.
TEST_F(SchemaTest, NewDatabaseHasTheFinalSchema) {
  EXPECT_EQ(dump_schema(*connection_), kFinalSchema);

  // What the pragmas do not show: constraint names, AUTOINCREMENT, no triggers or views.
  const std::string cards_sql =
      query("SELECT sql FROM sqlite_master WHERE name = 'vocab_cards'", 1).at(0);
  // The dump shows this constraint only as an automatic index of origin u, without its name, so
  // the name is looked up in the stored CREATE TABLE text.
  EXPECT_NE(cards_sql.find("CONSTRAINT word_deck_unique UNIQUE (word, deck_id)"),
            std::string::npos);
  EXPECT_NE(cards_sql.find("word TEXT NOT NULL COLLATE NOCASE"), std::string::npos);
  for (const char* table : {"vocab_cards", "decks", "review_log", "feeding_session_items"}) {
    SCOPED_TRACE(table);
    const std::string sql =
        query(fmt::format("SELECT sql FROM sqlite_master WHERE name = '{}'", table), 1).at(0);
    EXPECT_NE(sql.find("PRIMARY KEY AUTOINCREMENT"), std::string::npos);
  }
  EXPECT_TRUE(query("SELECT name FROM sqlite_master WHERE type IN ('trigger', 'view')", 1).empty());
}

TEST_F(SchemaTest, MigrationsLeaveTheirRowsAndNoCards) {
  // The fields are id, name, level, is_builtin, is_active and is_archived. Ids are compared too,
  // because other parts of the schema rely on them: the default of vocab_cards.deck_id is 6, which
  // is the deck "My Words", the one row here that is not built in. Decks 1 to 7 start active and
  // decks 8 to 30 inactive.
  const std::vector<std::string> expected_decks = {
      "1|A1 \u2014 Beginner|A1|1|1|0",
      "2|A2 \u2014 Elementary|A2|1|1|0",
      "3|B1 \u2014 Intermediate|B1|1|1|0",
      "4|B2 \u2014 Upper-Int.|B2|1|1|0",
      "5|C1 \u2014 Advanced|C1|1|1|0",
      "6|My Words|custom|0|1|0",
      "7|Starter|starter|1|1|0",
      "8|K\u1ebf to\u00e1n|topic_accounting|1|0|0",
      "9|Ki\u1ec3m to\u00e1n|topic_auditing|1|0|0",
      "10|Kinh doanh|topic_business|1|0|0",
      "11|Kinh t\u1ebf|topic_economics|1|0|0",
      "12|Lu\u1eadt|topic_law|1|0|0",
      "13|Marketing|topic_marketing|1|0|0",
      "14|Ng\u00e2n h\u00e0ng|topic_banking|1|0|0",
      "15|Ngh\u1ec7 thu\u1eadt|topic_art|1|0|0",
      "16|T\u00e0i ch\u00ednh|topic_finance|1|0|0",
      "17|X\u00e2y d\u1ef1ng|topic_construction|1|0|0",
      "18|Gi\u00e1o d\u1ee5c|topic_education|1|0|0",
      "19|C\u00f4ng ngh\u1ec7|topic_technology|1|0|0",
      "20|Ti\u1ebfng Trung HSK 1|chinese_hsk1|1|0|0",
      "21|Ti\u1ebfng Trung HSK 2|chinese_hsk2|1|0|0",
      "22|Ti\u1ebfng Trung HSK 3|chinese_hsk3|1|0|0",
      "23|Ti\u1ebfng Trung HSK 4|chinese_hsk4|1|0|0",
      "24|Ti\u1ebfng Trung HSK 5|chinese_hsk5|1|0|0",
      "25|Ti\u1ebfng Trung HSK 6|chinese_hsk6|1|0|0",
      "26|Ti\u1ebfng Trung c\u01a1 b\u1ea3n|chinese_starter|1|0|0",
      "27|TOEIC 400|toeic_400|1|0|0",
      "28|TOEIC 500|toeic_500|1|0|0",
      "29|TOEIC 600|toeic_600|1|0|0",
      "30|TOEIC 700|toeic_700|1|0|0",
  };
  EXPECT_EQ(
      query("SELECT id, name, level, is_builtin, is_active, is_archived FROM decks ORDER BY id", 6),
      expected_decks);
  // The creation time differs from run to run, so only its shape is checked. regex_match must
  // cover the whole text, which also refuses fractions of a second or a time zone other than Z.
  const std::regex timestamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
  for (const std::string& created : query("SELECT created_at FROM decks", 1)) {
    EXPECT_TRUE(std::regex_match(created, timestamp)) << created;
  }

  // Without a WHERE clause this also proves that there is exactly one pet row. Its new_card_cap is
  // 10 although the column default in kFinalSchema is 5, so the stored row and the default are
  // separate facts and each has its own check.
  EXPECT_EQ(query("SELECT id, hunger_level, exp, level, position_x, position_y, new_cards_today, "
                  "new_cards_date, new_card_cap, is_paused, paused_at_ms FROM pet_state",
                  11),
            std::vector<std::string>{"1|80.0|0|1|100|100|0|1970-01-01|10|0|NULL"});
  EXPECT_EQ(query("SELECT * FROM sync_state", 6), std::vector<std::string>{"1|0|0|NULL|NULL|0"});
  EXPECT_EQ(query("SELECT done FROM chinese_example_refresh", 1), std::vector<std::string>{"0"});

  // Prepared directly rather than through query, because the checksum is a blob and the helper
  // reads every column as text.
  Result<Statement> bookkeeping = connection_->prepare(
      "SELECT version, description, success, checksum, execution_time FROM _schema_migrations "
      "ORDER BY version");
  ASSERT_TRUE(bookkeeping);
  // Walks the compiled migrations and the stored rows side by side, one step for each migration.
  // The rows come in order of version, so the compiled list has to be in ascending order as well.
  for (const Migration& migration : compiled_migrations()) {
    SCOPED_TRACE(migration.version);
    // A missing row ends the test here, since the column reads below need a current row.
    ASSERT_TRUE(*bookkeeping->step());
    EXPECT_EQ(bookkeeping->column_int64(0), migration.version);
    EXPECT_EQ(bookkeeping->column_text(1), migration.description);
    EXPECT_EQ(bookkeeping->column_int64(2), 1);
    // The checksum is computed again from the compiled SQL and compared byte for byte with the
    // stored one, which ties each row to the exact text of its migration.
    const MigrationChecksum checksum = migration_checksum(migration.sql);
    EXPECT_EQ(bookkeeping->column_blob(3),
              std::vector<std::uint8_t>(checksum.begin(), checksum.end()));
    EXPECT_GE(bookkeeping->column_int64(4), 0);  // measured, no longer -1
  }
  // One more step must find nothing, otherwise the table would hold a version that no compiled
  // migration has.
  EXPECT_FALSE(*bookkeeping->step());

  // These tables must start empty. The tables that migrations do fill, such as decks and
  // pet_state, are compared row by row above.
  for (const char* table : {"vocab_cards", "srs_state", "review_log", "feeding_sessions",
                            "feeding_session_items", "achievement_unlocks", "sync_outbox"}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(query(fmt::format("SELECT count(*) FROM {}", table), 1),
              std::vector<std::string>{"0"});
  }
}

TEST_F(SchemaTest, ConstraintsAcceptAndRefuseRows) {
  // Both cards are stored before the loop opens its first transaction, so they survive every
  // rollback. Card 1 supplies the id, the word and the uid that later cases refer to or collide
  // with, and card 2 supplies the capital accented letter for the case-folding check.
  ASSERT_TRUE(
      connection_->execute("INSERT INTO vocab_cards (id, word, meaning, deck_id, uid) VALUES (1, "
                           "'apple', 'qu\u1ea3 t\u00e1o', 6, 'u-1');"
                           "INSERT INTO vocab_cards (id, word, meaning, deck_id) VALUES (2, "
                           "'\u00c9clair', 'b\u00e1nh', 6);"));
  // One attempt to write: a label for failure messages, the SQL, which may hold several
  // statements, and whether the database must take all of it.
  struct Case {
    const char* name;
    const char* sql;
    bool accepted;
  };
  // Many refused rows stand beside an accepted neighbour that marks the border, such as rating 5
  // and rating 4. The card without a deck is refused because the default deck 6 already holds
  // apple. Several cards without uid are accepted because a unique index treats NULLs as different
  // from each other. The cases with a NULL id matter because SQLite allows NULL in a text primary
  // key unless the column is also NOT NULL. In the last case the session itself is accepted and
  // the second item fails on its repeated session and card, although its position differs.
  const Case cases[] = {
      {"second pet row", "INSERT INTO pet_state (id) VALUES (2)", false},
      {"second sync_state row", "INSERT INTO sync_state (id) VALUES (2)", false},
      {"hunger above 100", "UPDATE pet_state SET hunger_level = 100.5", false},
      {"hunger of 100", "UPDATE pet_state SET hunger_level = 100.0", true},
      {"rating 0", "INSERT INTO review_log (card_id, rating) VALUES (1, 0)", false},
      {"rating 5", "INSERT INTO review_log (card_id, rating) VALUES (1, 5)", false},
      {"rating 4", "INSERT INTO review_log (card_id, rating) VALUES (1, 4)", true},
      {"review source unknown",
       "INSERT INTO review_log (card_id, rating, source) VALUES (1, 3, 'other')", false},
      {"review of a missing card", "INSERT INTO review_log (card_id, rating) VALUES (99, 3)",
       false},
      {"deck level A3", "INSERT INTO decks (name, level) VALUES ('x', 'A3')", false},
      {"deck level toeic_700", "INSERT INTO decks (name, level) VALUES ('x', 'toeic_700')", true},
      {"Apple beside apple in one deck",
       "INSERT INTO vocab_cards (word, meaning, deck_id) VALUES ('Apple', 'm', 6)", false},
      {"apple in another deck",
       "INSERT INTO vocab_cards (word, meaning, deck_id) VALUES ('apple', 'm', 2)", true},
      {"\u00e9clair beside \u00c9clair (only ASCII folds)",
       "INSERT INTO vocab_cards (word, meaning, deck_id) VALUES ('\u00e9clair', 'm', 6)", true},
      {"card without deck takes My Words",
       "INSERT INTO vocab_cards (word, meaning) VALUES ('apple', 'm')", false},
      {"second card with a used uid",
       "INSERT INTO vocab_cards (word, meaning, uid) VALUES ('pear', 'm', 'u-1')", false},
      {"many cards without uid",
       "INSERT INTO vocab_cards (word, meaning) VALUES ('pear', 'm'), ('plum', 'm')", true},
      {"achievement event naming a card",
       "INSERT INTO sync_outbox (event_id, event_type, card_uid, achievement_key, occurred_at) "
       "VALUES ('e', 'achievement', 'u-1', 'first_review', 't')",
       false},
      {"achievement event",
       "INSERT INTO sync_outbox (event_id, event_type, achievement_key, occurred_at) "
       "VALUES ('e', 'achievement', 'first_review', 't')",
       true},
      {"review event without card",
       "INSERT INTO sync_outbox (event_id, event_type, rating, occurred_at) "
       "VALUES ('e', 'review', 3, 't')",
       false},
      {"review event with an achievement key",
       "INSERT INTO sync_outbox (event_id, event_type, card_uid, achievement_key, occurred_at) "
       "VALUES ('e', 'review', 'u-1', 'k', 't')",
       false},
      {"review event",
       "INSERT INTO sync_outbox (event_id, event_type, card_uid, rating, occurred_at) "
       "VALUES ('e', 'review', 'u-1', 3, 't')",
       true},
      {"unknown event type",
       "INSERT INTO sync_outbox (event_id, event_type, card_uid, occurred_at) "
       "VALUES ('e', 'delete', 'u-1', 't')",
       false},
      {"outbox event without id",
       "INSERT INTO sync_outbox (event_id, event_type, card_uid, occurred_at) "
       "VALUES (NULL, 'master', 'u-1', 't')",
       false},
      {"session type unknown",
       "INSERT INTO feeding_sessions (id, session_type, expires_at, source) "
       "VALUES ('s', 'other', 't', 'due')",
       false},
      {"session without id",
       "INSERT INTO feeding_sessions (id, session_type, expires_at, source) "
       "VALUES (NULL, 'practice', 't', 'due')",
       false},
      {"same card twice in a session",
       "INSERT INTO feeding_sessions (id, session_type, expires_at, source) "
       "VALUES ('s', 'practice', 't', 'due');"
       "INSERT INTO feeding_session_items (session_id, card_id, position, front_snapshot, "
       "back_snapshot, due_date_snapshot) VALUES ('s', 1, 0, 'f', 'b', 't'), ('s', 1, 1, 'f', 'b', "
       "'t')",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rollback lets cases reuse keys: two accepted cases both insert the outbox event 'e', and
    // the second would fail on the primary key if the first had stayed. It also removes what a
    // refused case wrote before its failing statement.
    Result<Transaction> scratch = Transaction::begin(*connection_);  // rolled back after each case
    ASSERT_TRUE(scratch);
    // Only success or failure is compared, not which constraint spoke, so the SQL of a refused
    // case has to be valid apart from the one rule it is meant to break.
    EXPECT_EQ(connection_->execute(c.sql).ok(), c.accepted);
  }
}

// Follows two parallel chains of rows, one for each card, through two deletes, so that every step
// shows both what goes and what stays.
TEST_F(SchemaTest, DeletesCascadeOrClearAsDeclared) {
  // Parents are inserted before their children because the foreign keys are checked as each
  // statement ends. Card 1 owns review 10, which item 20 points to; card 2 owns review 11, which
  // item 21 points to. Both reviews and both items belong to session 's'.
  ASSERT_TRUE(connection_->execute(R"sql(
    INSERT INTO vocab_cards (id, word, meaning) VALUES (1, 'apple', 'm'), (2, 'pear', 'm');
    INSERT INTO srs_state (card_id) VALUES (1), (2);
    INSERT INTO feeding_sessions (id, session_type, expires_at, source)
      VALUES ('s', 'due_review', 't', 'due');
    INSERT INTO review_log (id, card_id, rating, session_id) VALUES (10, 1, 3, 's'), (11, 2, 3, 's');
    INSERT INTO feeding_session_items
      (id, session_id, card_id, position, front_snapshot, back_snapshot, due_date_snapshot,
       review_log_id)
      VALUES (20, 's', 1, 0, 'apple', 'm', 't', 10), (21, 's', 2, 1, 'pear', 'm', 't', 11);
  )sql"));

  // One delete sets off two levels of actions: the card takes its srs_state row and review 10 with
  // it, and the loss of review 10 then clears the reference in item 20.
  ASSERT_TRUE(connection_->execute("DELETE FROM vocab_cards WHERE id = 1"));
  EXPECT_EQ(query("SELECT card_id FROM srs_state", 1), std::vector<std::string>{"2"});
  EXPECT_EQ(query("SELECT id FROM review_log", 1), std::vector<std::string>{"11"});
  // Item 20 itself stays, because its card_id is a plain number without a foreign key and its
  // snapshots do not depend on the card. The extra parentheses keep the macro from splitting the
  // list at its comma.
  EXPECT_EQ(query("SELECT id, review_log_id FROM feeding_session_items ORDER BY id", 2),
            (std::vector<std::string>{"20|NULL", "21|11"}));

  // The same parent is declared with two different actions: items are deleted with their session,
  // while a review outlives it and only loses its session_id.
  ASSERT_TRUE(connection_->execute("DELETE FROM feeding_sessions WHERE id = 's'"));
  EXPECT_TRUE(query("SELECT id FROM feeding_session_items", 1).empty());
  EXPECT_EQ(query("SELECT id, session_id FROM review_log", 2), std::vector<std::string>{"11|NULL"});
}

}  // namespace
}  // namespace talmo::db
