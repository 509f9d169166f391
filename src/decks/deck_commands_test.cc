/*
 * Runs the deck commands against a migrated database and checks the returned values as well as the
 * rows left behind. The fixture holds the database and offers helpers that set or read the whole
 * set of active decks, so a case is a before and after list of ids. The expected ids rely on the
 * decks a new database starts with. Refusal tests also check that the stored rows did not change.
 */
#include "decks/deck_commands.h"

#include <gtest/gtest.h>

#include "decks/deck_activation_rule.h"
#include "testing/column_texts.h"
#include "testing/migrated_db.h"

namespace talmo::decks {
namespace {

using testing::column_texts;

// Deck ids of a new database: 1-5 A1..C1, 6 My Words (custom), 7 Starter, 8-19 topics, 20-25 HSK
// 1-6, 26 Chinese starter, 27-30 TOEIC.
constexpr std::int64_t kA1 = 1, kA2 = 2, kB2 = 4, kMyWords = 6, kStarter = 7, kTopic = 8,
                       kHsk1 = 20, kHsk2 = 21, kHsk6 = 25, kChineseStarter = 26, kToeic = 27;

// GoogleTest builds a new fixture object for each test, so rows created in one test do not shift
// the ids expected in another.
class DeckCommandsTest : public ::testing::Test {
 protected:
  void execute(const std::string& sql) {
    auto connection = db_.connection();
    ASSERT_TRUE(connection->execute(sql)) << sql;
  }
  // The IN test yields 1 or 0 for each deck, so one UPDATE switches the listed decks on and all
  // the others off. For {1, 7} the list is "1,7". Earlier cases therefore leave no active deck
  // behind.
  void set_active(const std::vector<std::int64_t>& ids) {
    std::string list;
    for (const std::int64_t id : ids) list += (list.empty() ? "" : ",") + std::to_string(id);
    execute("UPDATE decks SET is_active = (id IN (" + list + "))");
  }
  // Returns ids in ascending order, so the expected lists in the tests must be ascending too.
  std::vector<std::int64_t> active() {
    auto connection = db_.connection();
    std::vector<std::int64_t> ids;
    for (const std::string& id :
         column_texts(*connection, "SELECT id FROM decks WHERE is_active = 1 ORDER BY id")) {
      ids.push_back(std::stoll(id));
    }
    return ids;
  }

  testing::MigratedDb db_;
};

TEST_F(DeckCommandsTest, ActivationRuleSwitchesOffExcludedDecks) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> before;
    std::int64_t deck;
    bool on;
    std::vector<std::int64_t> after;
  };
  // In the first case decks 1, 7, 8 and 20 are on and deck 2 is switched on. Its level A2 is CEFR,
  // so HSK deck 20 and starter deck 7 go off, while deck 1 and topic deck 8 stay: 1, 2, 8 remain.
  const Case cases[] = {
      {"CEFR excludes starter and Chinese",
       {kA1, kStarter, kTopic, kHsk1},
       kA2,
       true,
       {kA1, kA2, kTopic}},
      {"starter excludes CEFR", {kA1, kB2}, kStarter, true, {kStarter}},
      {"HSK excludes Chinese starter and English",
       {kHsk1, kChineseStarter, kA1},
       kHsk2,
       true,
       {kHsk1, kHsk2}},
      {"Chinese starter excludes HSK and every English deck",
       {kHsk1, kHsk6, kA1, kStarter, kMyWords, kTopic, kToeic},
       kChineseStarter,
       true,
       {kChineseStarter}},
      {"TOEIC excludes only Chinese",
       {kA1, kMyWords, kTopic, kHsk1},
       kToeic,
       true,
       {kA1, kMyWords, kTopic, kToeic}},
      {"custom excludes only Chinese",
       {kStarter, kChineseStarter},
       kMyWords,
       true,
       {kMyWords, kStarter}},
      {"active deck switched on again applies the rule", {kA1, kStarter}, kA1, true, {kA1}},
      {"off changes that deck only", {kA1, kA2, kHsk1}, kA2, false, {kA1, kHsk1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_active(c.before);
    // Goes through the command, so its forwarding to the rule is covered as well.
    ASSERT_TRUE(set_deck_active(db_.pool(), c.deck, c.on));
    EXPECT_EQ(active(), c.after);
  }
}

TEST_F(DeckCommandsTest, UnknownDeckIsRefusedWithoutChanges) {
  // Both directions are needed because the refusal comes from different places: the level lookup
  // when switching on, the zero change count when switching off.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    set_active({kA1, kHsk1});
    const Status status = apply_deck_activation_rule(db_.pool(), 999, on);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().code(), "InvalidInput");
    EXPECT_EQ(status.error().message(), "invalid input: Deck 999 not found");
    // The HSK deck still being on shows that no exclusion was kept for the unknown deck.
    EXPECT_EQ(active(), (std::vector<std::int64_t>{kA1, kHsk1}));
  }
}

TEST_F(DeckCommandsTest, CreateDeckSwitchesItOnAndChineseOff) {
  set_active({kMyWords, kHsk1});
  // The name is sent as a plain "e" followed by a combining accent, with spaces around it. The
  // expected name has the single composed character and no spaces, so both trimming and NFC are
  // checked.
  const auto deck = create_deck(db_.pool(), " Cafe\u0301 ");
  ASSERT_TRUE(deck.ok()) << deck.error().message();
  EXPECT_EQ(*deck, (DeckInfo{deck->id, "Caf\u00e9", "custom", false, true, 0, 0}));
  // A new database holds decks 1 to 30, so the first created deck gets 31 and its namesake below
  // gets 32.
  EXPECT_EQ(deck->id, 31);
  EXPECT_EQ(active(), (std::vector<std::int64_t>{kMyWords, 31}));
  const auto twin = create_deck(db_.pool(), "Caf\u00e9");
  ASSERT_TRUE(twin.ok());
  EXPECT_EQ(twin->id, 32);
}

TEST_F(DeckCommandsTest, CreateDeckRefusesEmptyAndOverlongNames) {
  struct Case {
    const char* name;
    std::string deck_name;
    AppError error;
  };
  // The second case includes the ideographic space U+3000, which must be trimmed like ASCII white
  // space. The last is one character past the limit of 100.
  const Case cases[] = {
      {"empty", "", AppError::invalid_input("a deck needs a name")},
      {"white space only", " \u3000\t", AppError::invalid_input("a deck needs a name")},
      {"past the limit", std::string(101, 'd'),
       AppError::invalid_input("deck name is too long: at most 100 characters, got 101")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto deck = create_deck(db_.pool(), c.deck_name);
    ASSERT_FALSE(deck.ok());
    EXPECT_EQ(deck.error(), c.error);
  }
  // New decks would get ids above 30, so a count of zero proves that the refused names inserted
  // nothing.
  auto connection = db_.connection();
  EXPECT_EQ(column_texts(*connection, "SELECT count(*) FROM decks WHERE id > 30"),
            std::vector<std::string>{"0"});
}

TEST_F(DeckCommandsTest, DeleteArchivesUserDecksOnly) {
  ASSERT_TRUE(delete_deck(db_.pool(), kMyWords));
  // The second delete also succeeds, because the archive statement does not exclude decks that are
  // already archived.
  ASSERT_TRUE(delete_deck(db_.pool(), kMyWords));
  for (const std::int64_t refused : {kA1, std::int64_t{999}}) {
    SCOPED_TRACE(refused);
    const Status status = delete_deck(db_.pool(), refused);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error(),
              AppError::invalid_input("Cannot delete built-in deck or deck not found"));
  }
  auto connection = db_.connection();
  // Each text is the id, then is_archived and is_active. "1:01" is the refused built-in deck,
  // still unarchived and on; "6:10" is the user deck, archived and off.
  EXPECT_EQ(column_texts(*connection,
                         "SELECT id || ':' || is_archived || is_active FROM decks "
                         "WHERE id IN (1, 6)"),
            (std::vector<std::string>{"1:01", "6:10"}));
}

TEST_F(DeckCommandsTest, ListShowsUnarchivedDecksBuiltinFirstWithCounts) {
  const auto user_deck = create_deck(db_.pool(), "Mine");
  ASSERT_TRUE(user_deck.ok());
  const auto archived = create_deck(db_.pool(), "Gone");
  ASSERT_TRUE(archived.ok());
  ASSERT_TRUE(delete_deck(db_.pool(), archived->id));
  // Deck 2 gets three live cards: "a" has two reps, "b" has zero and "c" has no srs_state row.
  // That makes card_count 3 and learned_count 1. Deck 3 gets just "d", which is then marked
  // deleted.
  execute(
      "INSERT INTO vocab_cards (word, meaning, deck_id) VALUES ('a', 'm', 2), ('b', 'm', 2), "
      "('c', 'm', 2), ('d', 'm', 3);"
      "UPDATE vocab_cards SET deleted_at = '2025-03-07T00:00:00.000Z' WHERE word = 'd';"
      "INSERT INTO srs_state (card_id, reps) SELECT id, 2 FROM vocab_cards WHERE word = 'a';"
      "INSERT INTO srs_state (card_id, reps) SELECT id, 0 FROM vocab_cards WHERE word = 'b';");

  const auto decks = list_decks(db_.pool());
  ASSERT_TRUE(decks.ok()) << decks.error().message();
  std::vector<std::int64_t> ids;
  for (const DeckInfo& deck : *decks) ids.push_back(deck.id);
  std::vector<std::int64_t> expected_ids;
  for (std::int64_t id = 1; id <= 30; ++id) {
    // My Words has id 6 but is not built in, so it sorts after the built-in decks and before the
    // newly created one.
    if (id != kMyWords) expected_ids.push_back(id);
  }
  expected_ids.push_back(kMyWords);
  expected_ids.push_back(user_deck->id);
  EXPECT_EQ(ids, expected_ids);
  // Index 1 is deck 2, as the built-in decks come first in id order. It is still on because
  // creating a custom deck switches off Chinese decks only.
  EXPECT_EQ(decks->at(1), (DeckInfo{kA2, "A2 \u2014 Elementary", "A2", true, true, 3, 1}))
      << Json(decks->at(1)).dump();
  EXPECT_EQ(decks->at(2).card_count, 0);  // only a deleted card
  EXPECT_EQ(decks->back(), (DeckInfo{user_deck->id, "Mine", "custom", false, true, 0, 0}));
}

TEST_F(DeckCommandsTest, AssignMovesTheCardUnlessTheDeckHoldsItsWord) {
  // The cards get ids 1, 2 and 3 in insertion order. "tree" and "Tree" differ only in case, so
  // moving card 1 into deck 1 must clash.
  execute(
      "INSERT INTO vocab_cards (word, meaning, deck_id, client_updated_at, sync_dirty) VALUES "
      "('tree', 'm', 6, 'then', 0), ('Tree', 'm', 1, 'then', 0), ('sun', 'm', 6, 'then', 0)");
  ASSERT_TRUE(assign_card_to_deck(db_.pool(), 3, kA2));
  // An unknown card still gives success, since the command does not look at the change count.
  ASSERT_TRUE(assign_card_to_deck(db_.pool(), 999, kA2));
  const Status clash = assign_card_to_deck(db_.pool(), 1, kA1);
  ASSERT_FALSE(clash.ok());
  EXPECT_EQ(clash.error().code(), "DatabaseError");

  auto connection = db_.connection();
  // Card 1 stays in deck 6 after the clash and card 3 is now in deck 2. The unchanged "then" and 0
  // show that a move touches neither client_updated_at nor sync_dirty.
  EXPECT_EQ(column_texts(*connection,
                         "SELECT deck_id || client_updated_at || sync_dirty FROM vocab_cards "
                         "ORDER BY id"),
            (std::vector<std::string>{"6then0", "1then0", "2then0"}));
}

}  // namespace
}  // namespace talmo::decks
