/*
 * Checks the card picks against a migrated database and a clock that stands at kNow. The fixture
 * adds cards with a chosen deck, due time and mastery, and plain SQL then puts decks or cards into
 * the states it has no parameter for, such as archived, blank or deleted. Random results can't be
 * compared one by one, so the tests gather many picks into a set, or check what must hold in
 * whatever order the rows come.
 */
#include "quiz/quiz_cards.h"

#include <gtest/gtest.h>

#include <set>

#include "testing/column_texts.h"
#include "testing/fake_clock.h"
#include "testing/learning_rows.h"
#include "testing/migrated_db.h"
#include "time/format.h"

namespace talmo::quiz {
namespace {

using testing::exec;

// 2025-03-17T12:00:00Z.
const TimePoint kNow = from_unix_millis(1742212800000);

class QuizCardsTest : public ::testing::Test {
 protected:
  // Defaults to deck 6, which no test here switches off or archives, so a card is studied unless
  // the test names another deck.
  std::int64_t card(const std::string& word, const std::string& due, std::int64_t deck_id = 6,
                    std::optional<std::string> mastered_at = std::nullopt) {
    const std::int64_t id = testing::add_card(*connection_, {.word = word, .deck_id = deck_id});
    testing::set_schedule(*connection_, id,
                          {.due_date = due, .state = 2, .mastered_at = mastered_at});
    return id;
  }
  std::vector<std::string> due_words() {
    const Result<std::vector<vocab::VocabCard>> cards = get_due_cards(db_.pool(), clock_);
    EXPECT_TRUE(cards) << cards.error().message();
    std::vector<std::string> words;
    // After a failed read the loop runs over an empty list, so the failure is reported without
    // reading a value that isn't there.
    for (const vocab::VocabCard& c : cards ? *cards : std::vector<vocab::VocabCard>{}) {
      words.push_back(c.word);
    }
    return words;
  }
  // Every card the random picks ever return over many calls.
  std::set<std::string> random_picks(bool due_only) {
    // With three cards to pick from, the chance that 60 calls miss a given one is (2/3)^60, about
    // 3 in 100 billion, so comparing whole sets is steady enough.
    std::set<std::string> words;
    for (int i = 0; i < 60; ++i) {
      const Result<std::optional<vocab::VocabCard>> pick =
          due_only ? get_random_due_card(db_.pool(), clock_) : get_random_active_card(db_.pool());
      EXPECT_TRUE(pick);
      // The first test asks whether the call succeeded, the second whether it found a card.
      if (pick && *pick) {
        EXPECT_EQ((*pick)->mastered_at, std::nullopt);
        words.insert((*pick)->word);
      }
    }
    return words;
  }

  testing::MigratedDb db_;
  // Must stay below db_: members are initialised in the order they are declared, and this one is
  // taken from db_.
  db::PooledConnection connection_ = db_.connection();
  testing::FakeClock clock_{kNow};
};

// The cards that must not show up are due at 08:00 or 09:00, before the others, so a missing
// filter would put them at the head of the due list.
TEST_F(QuizCardsTest, PicksOnlyStudiedCardsAndTheRandomOnesOnlyPlainUnmasteredOnes) {
  exec(*connection_, "UPDATE decks SET is_active = 0 WHERE id = 1");
  exec(*connection_, "UPDATE decks SET is_archived = 1 WHERE id = 2");
  card("due", "2025-03-17T11:00:00Z");
  // Due exactly at kNow, which pins the comparison as "at or before" and not "before".
  card("this_second", "2025-03-17T12:00:00Z");
  card("later", "2025-03-18T00:00:00Z");
  card("known", "2025-03-17T10:00:00Z", 6, "2025-03-01T00:00:00Z");
  card("inactive", "2025-03-17T09:00:00Z", 1);
  card("archived", "2025-03-17T09:00:00Z", 2);
  const std::int64_t blank = card("blank", "2025-03-17T11:30:00Z");
  // Spaces instead of an empty text, so that the random picks pass only if they trim before
  // comparing.
  exec(*connection_, "UPDATE vocab_cards SET meaning = '   ' WHERE id = ?1", blank);
  const std::int64_t deleted = card("deleted", "2025-03-17T08:00:00Z");
  // The due and random queries don't look at deleted_at; it is the missing schedule row that makes
  // their join drop this card.
  exec(*connection_, "DELETE FROM srs_state WHERE card_id = ?1", deleted);
  exec(*connection_, "UPDATE vocab_cards SET deleted_at = 'x' WHERE id = ?1", deleted);

  // By due time: known 10:00, due 11:00, blank 11:30, this_second 12:00. The mastered and the
  // blank card belong here and are absent from the random sets below.
  EXPECT_EQ(due_words(), (std::vector<std::string>{"known", "due", "blank", "this_second"}));
  const Result<std::vector<vocab::VocabCard>> due = get_due_cards(db_.pool(), clock_);
  ASSERT_TRUE(due);
  EXPECT_EQ(due->front().mastered_at, "2025-03-01T00:00:00Z");
  EXPECT_EQ(random_picks(true), (std::set<std::string>{"due", "this_second"}));
  EXPECT_EQ(random_picks(false), (std::set<std::string>{"due", "this_second", "later"}));

  // Moves each schedule past kNow, so nothing is due; the pick must then succeed with no card.
  exec(*connection_, "UPDATE srs_state SET due_date = '2025-04-01T00:00:00Z'");
  const Result<std::optional<vocab::VocabCard>> none = get_random_due_card(db_.pool(), clock_);
  ASSERT_TRUE(none);
  EXPECT_EQ(*none, std::nullopt);
}

// Names and due minutes run together from 10 to 34, so the first twenty are w10 to w29. Starting
// at 10 keeps two digits, which the timestamp text needs in order to sort by time.
TEST_F(QuizCardsTest, DueListHoldsTheTwentyEarliest) {
  for (int i = 0; i < 25; ++i) {
    card("w" + std::to_string(10 + i), "2025-03-17T10:" + std::to_string(10 + i) + ":00Z");
  }
  const std::vector<std::string> words = due_words();
  ASSERT_EQ(words.size(), 20u);
  EXPECT_EQ(words.front(), "w10");
  EXPECT_EQ(words.back(), "w29");
}

// The tombstone has no schedule and is marked deleted, yet counts as active because its deck is;
// 4242 is the id of no card.
TEST_F(QuizCardsTest, CardIsActiveByItsDeckAlone) {
  exec(*connection_, "UPDATE decks SET is_active = 0 WHERE id = 1");
  const std::int64_t tombstone = card("tombstone", "2025-03-17T11:00:00Z");
  exec(*connection_, "DELETE FROM srs_state WHERE card_id = ?1", tombstone);
  exec(*connection_, "UPDATE vocab_cards SET deleted_at = 'x' WHERE id = ?1", tombstone);
  const std::int64_t inactive = card("inactive", "2025-03-17T11:00:00Z", 1);
  struct Row {
    std::int64_t id;
    bool active;
  };
  for (const Row& row : {Row{tombstone, true}, Row{inactive, false}, Row{4242, false}}) {
    SCOPED_TRACE(row.id);
    const Result<bool> active = is_card_active(db_.pool(), row.id);
    ASSERT_TRUE(active);
    EXPECT_EQ(*active, row.active);
  }
}

// One live card shares the asked card's deck and one lies in deck 3, so each group holds a single
// card and the random order within groups can't change the result.
TEST_F(QuizCardsTest, DistractorsComeFromTheSameDeckFirstAndHonourTheCount) {
  const std::int64_t asked = card("asked", "2025-03-17T11:00:00Z", 6);
  const std::int64_t sibling = card("sibling", "2025-03-18T00:00:00Z", 6);
  const std::int64_t other = card("other", "2025-03-18T00:00:00Z", 3);
  const std::int64_t deleted = card("deleted", "2025-03-18T00:00:00Z", 6);
  exec(*connection_, "UPDATE vocab_cards SET deleted_at = 'x' WHERE id = ?1", deleted);
  struct Row {
    std::string name;
    std::int64_t exclude;
    std::int64_t count;
    std::size_t size;
  };
  // The unknown card excludes nothing, so asked, sibling and other all come back: 3, although 10
  // were wanted.
  const std::vector<Row> cases = {
      {"count 3, two others", asked, 3, 2}, {"count 1", asked, 1, 1},      {"count 0", asked, 0, 0},
      {"negative count", asked, -1, 0},     {"unknown card", 4242, 10, 3},
  };
  for (const Row& row : cases) {
    SCOPED_TRACE(row.name);
    const Result<std::vector<DistractorItem>> items =
        get_distractors(db_.pool(), row.exclude, row.count);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->size(), row.size);
    for (const DistractorItem& item : *items) EXPECT_NE(item.card_id, deleted);
  }
  // Asking for more than exist returns both cards, which fixes the whole reply: the sibling of
  // deck 6, then the card of deck 3.
  const Result<std::vector<DistractorItem>> two = get_distractors(db_.pool(), asked, 3);
  ASSERT_TRUE(two);
  EXPECT_EQ(Json(*two).dump(), R"([{"card_id":)" + std::to_string(sibling) +
                                   R"(,"meaning":"meaning of sibling"},{"card_id":)" +
                                   std::to_string(other) + R"(,"meaning":"meaning of other"}])");
}

// Pins the spelling rule in both directions, with the sense label on the asked card or on the
// other, and with differing case. In "close (adj)" the " (" starts at character 6, so the first 5
// are kept: "close".
TEST_F(QuizCardsTest, DistractorsLeaveOutEveryCardOfTheAskedSpelling) {
  struct Row {
    std::string asked;
    std::vector<std::string> same_spelling;
  };
  const std::vector<Row> cases = {
      {"close", {"close (adj)", "Close"}},
      {"close (adj)", {"close", "close (v)"}},
      {"may", {"May (n)"}},
      {"Miss", {"miss (v)"}},
  };
  for (const Row& row : cases) {
    SCOPED_TRACE(row.asked);
    // Clears the cards of the previous case, which would otherwise come back as further
    // distractors.
    exec(*connection_, "DELETE FROM vocab_cards");
    const std::int64_t asked = testing::add_card(*connection_, {.word = row.asked, .deck_id = 6});
    // Puts the same spellings into decks 1 and 2, away from the asked card, to show that the rule
    // reaches across decks.
    std::int64_t deck = 1;
    for (const std::string& word : row.same_spelling) {
      testing::add_card(*connection_, {.word = word, .deck_id = deck++});
    }
    // Begins with "close" but is another word, so it must stay: whole spellings are compared, not
    // beginnings.
    const std::int64_t other = testing::add_card(*connection_, {.word = "closet", .deck_id = 6});
    const Result<std::vector<DistractorItem>> items = get_distractors(db_.pool(), asked, 10);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 1U);
    EXPECT_EQ(items->front().card_id, other);
  }
}

// "clothing" and "costume" each overlap one of the two glosses of "outfit" and must never appear.
// "coat" and "jacket" overlap each other, so whichever is read first shuts the other out. With
// "dress" that leaves 2 of the 3 asked for.
TEST_F(QuizCardsTest, DistractorsShareNoGlossWithTheAnswerOrEachOther) {
  const auto with_meaning = [&](const std::string& word, const std::string& meaning) {
    const std::int64_t id = testing::add_card(*connection_, {.word = word, .deck_id = 6});
    exec(*connection_, "UPDATE vocab_cards SET meaning = ?2 WHERE id = ?1", id, meaning);
    return id;
  };
  const std::int64_t outfit = with_meaning("outfit", "bộ quần áo, trang phục");
  with_meaning("clothing", "quần áo, y phục");
  with_meaning("costume", "trang phục biểu diễn");
  with_meaning("coat", "áo khoác");
  with_meaning("jacket", "áo khoác ngắn");
  with_meaning("dress", "váy đầm");
  // The candidates come in random order, so repeating gives both "coat" and "jacket" the chance to
  // come first.
  for (int round = 0; round < 20; ++round) {
    const Result<std::vector<DistractorItem>> items = get_distractors(db_.pool(), outfit, 3);
    ASSERT_TRUE(items);
    std::set<std::string> meanings;
    for (const DistractorItem& item : *items) meanings.insert(item.meaning);
    ASSERT_EQ(meanings.size(), 2U) << Json(*items).dump();
    EXPECT_TRUE(meanings.contains("váy đầm"));
    EXPECT_TRUE(meanings.contains("áo khoác") || meanings.contains("áo khoác ngắn"));
  }
}

}  // namespace
}  // namespace talmo::quiz
