/*
 * Tests the refill and the move to A1 against a migrated database whose source decks hold numbered
 * words. Because the words sort by number, a count with the first and last word shows which slice
 * of a source deck was copied. Deck 7 is the English starter deck, 26 the Chinese one and 1 the A1
 * deck. The tests check the refusals, the two languages, a second refill over studied cards, and
 * the migration with either deck missing.
 */
#include "starter/starter_decks.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/card_uid.h"
#include "seed/seed_test_support.h"
#include "testing/column_texts.h"

namespace talmo::starter {
namespace {

using ::talmo::testing::column_texts;

class StarterDecksTest : public seed::testing::MigratedDbTest {
 protected:
  // Every source deck holds more words than any plan takes from it, so the counts seen in the
  // tests come from the plan and not from a deck running out.
  void SetUp() override {
    // Each source deck holds `count` words "<prefix>-000", "<prefix>-001" ... inserted in
    // reverse so that word order and id order differ.
    const struct {
      int deck;
      const char* prefix;
      int count;
    } decks[] = {{1, "a1", 250}, {2, "a2", 100}, {3, "b1", 100}, {4, "b2", 120},
                 {5, "c1", 90},  {20, "h1", 60}, {21, "h2", 30}, {22, "h3", 40}};
    for (const auto& deck : decks) {
      // The recursion starts at count - 1 and stops after 0, so a count of 250 inserts 'a1-249'
      // down to 'a1-000'. Without the reversal, a copy ordered by id would pass as one ordered by
      // word.
      execute(fmt::format(
          "WITH RECURSIVE n(i) AS (SELECT {0} - 1 UNION ALL SELECT i - 1 FROM n WHERE i > 0) "
          "INSERT INTO vocab_cards (word, meaning, deck_id) "
          "SELECT printf('{1}-%03d', i), 'nghĩa', {2} FROM n",
          deck.count, deck.prefix, deck.deck));
    }
    // A1 and chinese_hsk1 start switched on so that a refill can be seen to switch them off.
    // topic_law tells the languages apart: it stays on after an English refill and goes off after
    // a Chinese one.
    execute("UPDATE decks SET is_active = 1 WHERE level IN ('A1', 'chinese_hsk1', 'topic_law')");
  }

  void execute(const std::string& sql) { seed::testing::execute(c_, sql); }
  std::string value(const std::string& sql) { return seed::testing::value(c_, sql); }
  // "<count> <first word> <last word>" of the deck's cards whose word starts with `prefix`.
  std::string words(int deck, const std::string& prefix) {
    // MIN and MAX are NULL when no card matches, so an empty group reads "0 - -" instead of making
    // the whole string NULL.
    return value(fmt::format(
        "SELECT COUNT(*) || ' ' || IFNULL(MIN(word), '-') || ' ' || IFNULL(MAX(word), '-') "
        "FROM vocab_cards WHERE deck_id = {} AND word LIKE '{}-%'",
        deck, prefix));
  }
  std::string active_levels() {
    return value("SELECT group_concat(level, ',') FROM decks WHERE is_active = 1");
  }
};

TEST_F(StarterDecksTest, RefusesAnUnknownLanguageOrLevelBeforeChangingAnything) {
  // 'EN' and 'Beginner' show that case counts. 'fr' with 'expert' is wrong twice and must report
  // the language, which is checked first. 'starter' is a deck level, not a learner's level.
  const struct {
    const char* language;
    const char* level;
    const char* error;
  } cases[] = {
      {"EN", "beginner", "invalid input: Unknown language: EN"},
      {"fr", "expert", "invalid input: Unknown language: fr"},
      {"en", "starter", "invalid input: Unknown level: starter"},
      {"zh", "Beginner", "invalid input: Unknown level: Beginner"},
  };
  const std::string before = active_levels();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.level);
    const Status generated = generate_starter_deck(db_.pool(), c.language, c.level);
    ASSERT_FALSE(generated);
    EXPECT_EQ(generated.error().message(), c.error);
  }
  EXPECT_EQ(active_levels(), before);
  // Both starter decks must still be empty, so no refusal came after a partial fill.
  EXPECT_EQ(value("SELECT COUNT(*) FROM vocab_cards WHERE deck_id IN (7, 26)"), "0");
}

TEST_F(StarterDecksTest, EnglishBeginnerFillsStarterWithTheFirstWordsOfEachLevel) {
  ASSERT_TRUE(generate_starter_deck(db_.pool(), "en", "beginner"));
  EXPECT_EQ(active_levels(), "custom,starter,topic_law");
  // 210 distinct words running from a1-000 to a1-209 leave no room for a gap, so these are exactly
  // the first 210.
  EXPECT_EQ(words(7, "a1"), "210 a1-000 a1-209");
  EXPECT_EQ(words(7, "a2"), "60 a2-000 a2-059");
  EXPECT_EQ(words(7, "b1"), "30 b1-000 b1-029");
  // The beginner plan has no B2 source, although that deck does hold words.
  EXPECT_EQ(words(7, "b2"), "0 - -");
  // Every new card is named at once, as a built-in card of the Starter deck.
  EXPECT_EQ(value("SELECT uid FROM vocab_cards WHERE deck_id = 7 AND word = 'a2-007'"),
            db::derive_card_uid(true, 7, "a2-007"));
  EXPECT_EQ(value("SELECT COUNT(*) FROM vocab_cards WHERE deck_id = 7 AND (uid IS NULL OR "
                  "client_updated_at IS NULL OR sync_dirty != 0)"),
            "0");
  // Copying must not schedule anything: a scheduling row would make the card count as studied and
  // keep it through the next refill.
  EXPECT_EQ(value("SELECT COUNT(*) FROM srs_state"), "0");
}

TEST_F(StarterDecksTest, ChineseAdvancedFillsTheChineseStarterAndSwitchesEnglishOff) {
  ASSERT_TRUE(generate_starter_deck(db_.pool(), "zh", "advanced"));
  EXPECT_EQ(active_levels(), "chinese_starter");
  EXPECT_EQ(words(26, "h1"), "5 h1-000 h1-004");
  EXPECT_EQ(words(26, "h2"), "15 h2-000 h2-014");
  EXPECT_EQ(words(26, "h3"), "30 h3-000 h3-029");
}

TEST_F(StarterDecksTest, ARefillKeepsStudiedCardsAndSkipsTheirWords) {
  // The advanced plan takes 30 A2 words and 75 C1 words, so both a2-003 and c1-050 are in the
  // deck. The beginner plan used below takes A2 words but none from C1, which gives one kept card
  // inside the new plan and one outside it.
  ASSERT_TRUE(generate_starter_deck(db_.pool(), "en", "advanced"));
  // One card is being learned; one was reviewed and then deleted (no scheduling row left).
  execute(
      "INSERT INTO srs_state (card_id) SELECT id FROM vocab_cards "
      "WHERE deck_id = 7 AND word = 'a2-003'");
  // Only a review is added here, so the review log alone must protect this card.
  execute(
      "INSERT INTO review_log (card_id, rating) SELECT id, 3 FROM vocab_cards "
      "WHERE deck_id = 7 AND word = 'c1-050'");
  execute(
      "UPDATE vocab_cards SET deleted_at = '2026-01-01T00:00:00.000Z' "
      "WHERE deck_id = 7 AND word = 'c1-050'");
  // Comparing ids shows that the rows themselves survived; a card removed and copied again could
  // have the same word under a new id.
  const std::string kept_ids = value(
      "SELECT group_concat(id) FROM vocab_cards WHERE deck_id = 7 AND word IN ('a2-003', "
      "'c1-050')");

  ASSERT_TRUE(generate_starter_deck(db_.pool(), "en", "beginner"));
  EXPECT_EQ(value("SELECT group_concat(id) FROM vocab_cards WHERE deck_id = 7 AND word IN "
                  "('a2-003', 'c1-050')"),
            kept_ids);
  // The review must outlast the refill along with its card.
  EXPECT_EQ(value("SELECT COUNT(*) FROM review_log"), "1");
  // The first fill took nothing from A1, so all 210 of these were added by the second.
  EXPECT_EQ(words(7, "a1"), "210 a1-000 a1-209");
  EXPECT_EQ(words(7, "a2"), "60 a2-000 a2-059");  // a2-003 stayed; it is not made up for
  EXPECT_EQ(words(7, "b1"), "30 b1-000 b1-029");
  // The other 74 C1 cards of the first fill were unstudied and are gone.
  EXPECT_EQ(words(7, "c1"), "1 c1-050 c1-050");
}

TEST_F(StarterDecksTest, AMissingStarterDeckIsReportedAndNothingIsSwitched) {
  execute("DELETE FROM decks WHERE level = 'starter'");
  const std::string before = active_levels();
  const Status generated = generate_starter_deck(db_.pool(), "en", "beginner");
  ASSERT_FALSE(generated);
  EXPECT_EQ(generated.error().message(), "invalid input: Starter deck 'starter' not found");
  // The deck lookup fails before the activation rule runs, so A1 is still on.
  EXPECT_EQ(active_levels(), before);
}

TEST_F(StarterDecksTest, MigrateMovesStarterCardsToA1UnlessA1HoldsTheWord) {
  // A1 holds 'Cat', which blocks 'cat' from moving, so the word comparison must ignore case. 'dog'
  // has no counterpart and moves.
  execute(
      "INSERT INTO vocab_cards (id, word, meaning, deck_id) VALUES "
      "(9001, 'cat', 'mèo', 7), (9002, 'dog', 'chó', 7), (9003, 'Cat', 'mèo', 1)");
  execute("INSERT INTO srs_state (card_id, reps) VALUES (9002, 4)");
  ASSERT_TRUE(migrate_starter_to_a1(db_.pool()));
  EXPECT_EQ(column_texts(c_,
                         "SELECT json_array(id, deck_id) FROM vocab_cards WHERE id > 9000 "
                         "ORDER BY id"),
            (std::vector<std::string>{"[9001,7]", "[9002,1]", "[9003,1]"}));
  // Scheduling is tied to the card id, which the move does not change, so the four repetitions
  // come along.
  EXPECT_EQ(value("SELECT reps FROM srs_state WHERE card_id = 9002"), "4");
}

TEST_F(StarterDecksTest, MigrateNeedsAnA1DeckButNotAStarterDeck) {
  execute("INSERT INTO vocab_cards (word, meaning, deck_id) VALUES ('cat', 'mèo', 7)");
  // Changing the level is enough to hide the deck, because decks are looked up by level and not by
  // id.
  execute("UPDATE decks SET level = 'custom' WHERE level = 'A1'");
  const Status without_a1 = migrate_starter_to_a1(db_.pool());
  ASSERT_FALSE(without_a1);
  EXPECT_EQ(without_a1.error().message(), "invalid input: A1 deck not found");

  // A1 is still missing here, so success shows that the starter deck is looked up first and its
  // absence ends the work.
  execute("DELETE FROM decks WHERE level = 'starter'");
  EXPECT_TRUE(migrate_starter_to_a1(db_.pool()));
  // The card is still in deck 7 after both the refused migration and the one that had nothing to
  // do.
  EXPECT_EQ(value("SELECT deck_id FROM vocab_cards WHERE word = 'cat'"), "7");
}

}  // namespace
}  // namespace talmo::starter
