/*
 * Checks how the CEFR word list becomes cards: the deck a level leads to, what happens when a deck
 * already holds a word, how the Starter deck is filled and topped up, and how a broken list is
 * reported. The database tests seed through one fixture helper, on the fixture's connection and
 * pinned clock, then read the tables back as text. A second seeding within a test stands for the
 * next start.
 */
#include "seed/oxford_seed.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "seed/seed_test_support.h"
#include "testing/column_texts.h"

namespace talmo::seed {
namespace {

using testing::execute;
using testing::oxford_entry;
using testing::value;

// The level must match whole apart from case: "x1", an empty level and "a1 " with its trailing
// space all land in deck 6, as "C2" does.
TEST(OxfordDeckIdTest, ChoosesTheDeckByLevelInAnyCase) {
  const struct {
    const char* cefr;
    std::int64_t deck;
  } cases[] = {{"a1", 1}, {"A1", 1}, {"a2", 2}, {"b1", 3}, {"B2", 4},
               {"c1", 5}, {"C2", 6}, {"x1", 6}, {"", 6},   {"a1 ", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cefr);
    EXPECT_EQ(oxford_deck_id(c.cefr), c.deck);
  }
}

class OxfordSeedTest : public testing::MigratedDbTest {
 protected:
  Status seed(const std::string& oxford_json) {
    return seed_oxford_if_empty(c_, oxford_json, clock_);
  }
};

TEST_F(OxfordSeedTest, AWordItsDeckHoldsFillsOnlyWhatCardsWithThatWordLack) {
  // The user's own "ODD" stands in My Words, where the entry of level "x1" belongs.
  execute(c_,
          "INSERT INTO vocab_cards (word, meaning, deck_id, phon_br) VALUES "
          "('ODD', 'mine', 6, '/mine/'), ('odd', 'built in', 8, '/br8/')");
  execute(c_, "UPDATE vocab_cards SET pos = 'adj' WHERE deck_id = 8");
  // Level "x1" sends the entry to deck 6, where "ODD" already counts as the same word, so the
  // entry fills gaps instead of adding a card.
  ASSERT_TRUE(seed(nlohmann::ordered_json::array({oxford_entry("odd", "x1")}).dump()));

  EXPECT_EQ(value(c_, "SELECT COUNT(*) FROM vocab_cards WHERE word = 'odd'"), "2");
  EXPECT_EQ(value(c_,
                  "SELECT json_array(phon_br, phon_n_am, pos, sync_dirty, client_updated_at) "
                  "FROM vocab_cards WHERE deck_id = 6"),
            R"(["/mine/","/am/","noun",1,"2026-05-28T20:26:40.250Z"])");
  // The built-in card keeps "/br8/" and "adj" and gains just "/am/". It stays unmarked for upload,
  // unlike the user's card above.
  EXPECT_EQ(value(c_,
                  "SELECT json_array(phon_br, phon_n_am, pos, sync_dirty, client_updated_at) "
                  "FROM vocab_cards WHERE deck_id = 8"),
            R"(["/br8/","/am/","adj",0,null])");
}

TEST_F(OxfordSeedTest, StarterHoldsTheFirst300A1WordsAndGetsThemBackAtEveryStart) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  // Words go in from w302 down to w000, so a Starter of w000 to w299 shows that the choice follows
  // word order, not list order.
  for (int i = 302; i >= 0; --i) list.push_back(oxford_entry(fmt::format("w{:03}", i), "a1"));
  // This word would sort first, so w000 as the smallest Starter word shows that an entry with a
  // blank meaning is left out.
  list.push_back(oxford_entry("a-blank", "a1"));
  list.back()["meaning_vi"] = "  ";
  list.push_back(oxford_entry("b-later", "b1"));
  ASSERT_TRUE(seed(list.dump()));

  const std::string starter =
      "SELECT COUNT(*) || ' ' || MIN(word) || ' ' || MAX(word) FROM "
      "vocab_cards WHERE deck_id = 7";
  EXPECT_EQ(value(c_, starter), "300 w000 w299");
  EXPECT_EQ(value(c_, "SELECT group_concat(id) FROM decks WHERE is_active = 1"), "6,7");

  // The learner moves one away and re-spells one; the next start copies the first back only.
  execute(c_, "UPDATE vocab_cards SET deck_id = 6 WHERE deck_id = 7 AND word = 'w005'");
  execute(c_, "UPDATE vocab_cards SET word = 'W010' WHERE deck_id = 7 AND word = 'w010'");
  const std::string last_id =
      value(c_, "SELECT seq FROM sqlite_sequence WHERE name = 'vocab_cards'");
  // The text is not JSON, so success shows that the list is skipped once the decks hold cards,
  // while the Starter top-up still runs.
  ASSERT_TRUE(seed("this list is not read again"));
  EXPECT_EQ(value(c_, starter), "300 w000 w299");
  EXPECT_EQ(value(c_, "SELECT COUNT(*) FROM vocab_cards WHERE deck_id = 7 AND word = 'w010'"), "1");
  // Only the one copy took an id: words the deck holds are not even tried.
  EXPECT_EQ(value(c_, "SELECT seq FROM sqlite_sequence WHERE name = 'vocab_cards'"),
            std::to_string(std::stoll(last_id) + 1));
}

// "Apple" finds its twin "apple" in deck 1 despite the case, takes "/a1br/" and keeps "/own/";
// "zebra" has no twin and stays without.
TEST_F(OxfordSeedTest, StarterCardsTakeMissingPhoneticsFromTheirA1Twin) {
  execute(c_,
          "INSERT INTO vocab_cards (word, meaning, deck_id, phon_br, phon_n_am) VALUES "
          "('apple', 'táo', 1, '/a1br/', '/a1am/'), ('Apple', 'táo', 7, NULL, '/own/'), "
          "('zebra', 'ngựa vằn', 7, NULL, NULL)");
  ASSERT_TRUE(seed("the CEFR decks hold cards: not read"));
  EXPECT_EQ(
      ::talmo::testing::column_texts(c_,
                                     "SELECT json_array(word, phon_br, phon_n_am) FROM vocab_cards "
                                     "WHERE deck_id = 7 ORDER BY id"),
      (std::vector<std::string>{R"(["Apple","/a1br/","/own/"])", R"(["zebra",null,null])"}));
}

TEST_F(OxfordSeedTest, AnUnreadableListFailsWithItsFaultAndSeedsNothing) {
  // The object closes at column 16 with no `type` read, which is the position the message gives.
  const Status seeded = seed(R"([{"word": "fly"}])");
  ASSERT_FALSE(seeded);
  EXPECT_EQ(seeded.error().message(),
            "invalid input: Failed to parse oxford JSON: missing field `type` at line 1 column 16");
  EXPECT_EQ(value(c_, "SELECT COUNT(*) FROM vocab_cards"), "0");
}

}  // namespace
}  // namespace talmo::seed
