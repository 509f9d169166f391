#include "vocab/vocab_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "vocab/vocab_db_test.h"

namespace talmo::vocab {
namespace {

class VocabListingTest : public VocabDbTest {
 protected:
  std::vector<std::string> listed_words() {
    auto cards = list_all_vocab(db_.pool());
    EXPECT_TRUE(cards.ok());
    std::vector<std::string> words;
    for (const VocabCard& card : cards.ok() ? *cards : std::vector<VocabCard>{}) {
      words.push_back(card.word);
    }
    return words;
  }
  Result<MyVocabStats> my_vocab(std::int64_t streak = 0) {
    return get_my_vocab(db_.pool(), clock_, [streak]() -> Result<std::int64_t> { return streak; });
  }
  static std::vector<std::string> words(const std::vector<MyVocabCard>& cards) {
    std::vector<std::string> result;
    for (const MyVocabCard& card : cards) result.push_back(card.word);
    return result;
  }
};

TEST_F(VocabListingTest, EmptyVocabulary) {
  const auto cards = list_all_vocab(db_.pool());
  ASSERT_TRUE(cards.ok());
  EXPECT_EQ(Json(*cards).dump(), "[]");
  const auto stats = my_vocab();
  ASSERT_TRUE(stats.ok());
  EXPECT_EQ(Json(*stats).dump(), R"({"new_cards_today":0,"new_card_cap":10,"review_streak":0,)"
                                 R"("learning_cards":[],"mastered_cards":[]})");
}

TEST_F(VocabListingTest, ListsLiveCardsOfEveryDeckByWordIgnoringCase) {
  add(kMyWords, "cherry");
  add(kMyWords, "Banana");
  add(kA1, "apple");  // inactive deck
  const std::int64_t archived_deck_card = add(7, "date");
  const std::int64_t gone = add(kMyWords, "aardvark");
  ASSERT_TRUE(delete_vocab(db_.pool(), clock_, gone));
  execute("UPDATE decks SET is_archived = 1 WHERE id = 7");
  execute("INSERT INTO vocab_cards (word, meaning, deck_id) VALUES ('elder', 'm', 6)");

  EXPECT_EQ(listed_words(),
            (std::vector<std::string>{"apple", "Banana", "cherry", "date", "elder"}));
  const auto cards = list_all_vocab(db_.pool());
  ASSERT_TRUE(cards.ok());
  const VocabCard& never_enrolled = cards->back();
  EXPECT_EQ(never_enrolled.due_date, "");
  EXPECT_EQ(never_enrolled.reps, 0);
  EXPECT_EQ(never_enrolled.lapses, 0);
  EXPECT_EQ(never_enrolled.mastered_at, std::nullopt);
  EXPECT_EQ(cards->at(3).id, archived_deck_card);
}

TEST_F(VocabListingTest, MyVocabListsEnrolledCardsOfStudiedDecks) {
  const std::int64_t late = add(kMyWords, "late");
  const std::int64_t early = add(kMyWords, "early");
  const std::int64_t first_mastered = add(kMyWords, "first");
  const std::int64_t last_mastered = add(kMyWords, "last");
  add(kA1, "inactive deck");
  execute("UPDATE decks SET is_active = 0 WHERE id = 1");  // A1 now inactive
  add(7, "archived deck");
  execute("UPDATE decks SET is_archived = 1 WHERE id = 7");
  execute("INSERT INTO vocab_cards (word, meaning, deck_id) VALUES ('never enrolled', 'm', 6)");
  execute(
      "UPDATE srs_state SET due_date = '2025-03-09T00:00:00Z', state = 2, reps = 4 "
      "WHERE card_id = " +
      std::to_string(late));
  execute(
      "UPDATE srs_state SET due_date = '2025-03-08T00:00:00Z', learning_step = 1, state = 1 "
      "WHERE card_id = " +
      std::to_string(early));
  execute("UPDATE srs_state SET mastered_at = '2025-03-01T00:00:00Z' WHERE card_id = " +
          std::to_string(first_mastered));
  execute("UPDATE srs_state SET mastered_at = '2025-03-02T00:00:00Z' WHERE card_id = " +
          std::to_string(last_mastered));

  const auto stats = my_vocab(3);
  ASSERT_TRUE(stats.ok()) << stats.error().message();
  EXPECT_EQ(stats->review_streak, 3);
  EXPECT_EQ(words(stats->learning_cards), (std::vector<std::string>{"early", "late"}));
  EXPECT_EQ(words(stats->mastered_cards), (std::vector<std::string>{"last", "first"}));
  EXPECT_EQ(
      Json(stats->learning_cards.front()).dump(),
      R"({"id":)" + std::to_string(early) +
          R"(,"word":"early","meaning":"m","due_date":"2025-03-08T00:00:00Z","state":1,)"
          R"("learning_step":1,"mastered_at":null,"reps":0,"pinyin":null,"tone_marks":null})");
}

TEST_F(VocabListingTest, NewCardCounterCountsOnlyOnTheCurrentUtcDay) {
  struct Case {
    const char* name;
    const char* stored_date;
    std::int64_t expected;
  };
  const Case cases[] = {
      {"today", "2025-03-07", 7},
      {"yesterday", "2025-03-06", 0},
      {"never", "1970-01-01", 0},
  };
  clock_.set(from_unix_millis(1741305600000 + 86'399'000));  // 23:59:59 UTC, 2025-03-07
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    execute(std::string("UPDATE pet_state SET new_cards_today = 7, new_card_cap = 25, "
                        "new_cards_date = '") +
            c.stored_date + "'");
    const auto stats = my_vocab();
    ASSERT_TRUE(stats.ok());
    EXPECT_EQ(stats->new_cards_today, c.expected);
    EXPECT_EQ(stats->new_card_cap, 25);
  }
}

// The words the learner studied: a card answered in its learning steps counts, though it has no
// repetition before it graduates; a card enrolled and never answered does not.
TEST_F(VocabListingTest, MyVocabCountsEveryCardTheLearnerAnswered) {
  for (const char* word : {"graduated", "stepping", "untouched"}) add(kMyWords, word);
  execute(
      "UPDATE srs_state SET reps = 1, state = 2, last_review = '2025-03-01T00:00:00Z' "
      "WHERE card_id IN (SELECT id FROM vocab_cards WHERE word = 'graduated')");
  execute(
      "UPDATE srs_state SET learning_step = 1, last_review = '2025-03-01T00:00:00Z' "
      "WHERE card_id IN (SELECT id FROM vocab_cards WHERE word = 'stepping')");
  for (const char* search : {"", "g"}) {
    SCOPED_TRACE(search);
    const auto page = get_my_vocab(
        db_.pool(), clock_, []() -> Result<std::int64_t> { return 0; },
        MyVocabPageQuery{.search = search, .limit = 1});
    ASSERT_TRUE(page.ok()) << page.error().message();
    EXPECT_EQ(page->reviewed, 2);
  }
}

TEST_F(VocabListingTest, MyVocabPageHoldsOnlyThatSliceOfTheNamedList) {
  for (const char* word : {"alpha", "beta", "gamma", "delta"}) add(kMyWords, word);
  const std::int64_t mastered = add(kMyWords, "known");
  execute("UPDATE srs_state SET mastered_at = '2025-03-01T00:00:00Z' WHERE card_id = " +
          std::to_string(mastered));
  execute("UPDATE srs_state SET due_date = '2025-03-06T00:00:00Z'");
  execute(
      "UPDATE srs_state SET due_date = '2025-03-05T00:00:00Z' WHERE card_id IN "
      "(SELECT id FROM vocab_cards WHERE word = 'beta')");
  execute(
      "UPDATE srs_state SET due_date = '2025-03-09T00:00:00Z' WHERE card_id IN "
      "(SELECT id FROM vocab_cards WHERE word IN ('alpha', 'gamma'))");
  execute(
      "UPDATE srs_state SET reps = 2 WHERE card_id IN "
      "(SELECT id FROM vocab_cards WHERE word = 'gamma')");

  const auto page = get_my_vocab(
      db_.pool(), clock_, []() -> Result<std::int64_t> { return 2; },
      MyVocabPageQuery{.search = "A", .offset = 1, .limit = 1});
  ASSERT_TRUE(page.ok()) << page.error().message();
  // beta and delta are due now, alpha and gamma later: "a" keeps all four.
  EXPECT_EQ(words(page->learning_cards), (std::vector<std::string>{"delta"}));
  EXPECT_TRUE(page->mastered_cards.empty());
  const Json json = *page;
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"new_cards_today", "new_card_cap", "review_streak",
                                            "learning_cards", "mastered_cards", "matched", "due",
                                            "reviewed", "next"}));
  EXPECT_EQ(json["matched"], 4);
  EXPECT_EQ(json["due"], 2);
  EXPECT_EQ(json["reviewed"], 1);
  EXPECT_EQ(json["next"],
            (Json{{"at", "2025-03-06T00:00:00Z"}, {"id", page->learning_cards[0].id}}));

  const auto known = get_my_vocab(
      db_.pool(), clock_, []() -> Result<std::int64_t> { return 0; },
      MyVocabPageQuery{.list = MyVocabList::mastered});
  ASSERT_TRUE(known.ok());
  EXPECT_EQ(words(known->mastered_cards), (std::vector<std::string>{"known"}));
  EXPECT_TRUE(known->learning_cards.empty());

  const auto past_the_end = get_my_vocab(
      db_.pool(), clock_, []() -> Result<std::int64_t> { return 0; },
      MyVocabPageQuery{.offset = std::numeric_limits<std::int64_t>::max(), .limit = 500});
  ASSERT_TRUE(past_the_end.ok()) << past_the_end.error().message();
  EXPECT_TRUE(past_the_end->learning_cards.empty());
  EXPECT_EQ(past_the_end->matched, 4);

  const auto refused = get_my_vocab(
      db_.pool(), clock_, []() -> Result<std::int64_t> { return 0; }, MyVocabPageQuery{.limit = 0});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().code(), "InvalidInput");
}

// A walk through the learning list a page at a time, cards reviewed between the pages: each card
// the reviews leave in place is listed once, a reviewed card at most once more at its new place.
TEST_F(VocabListingTest, MyVocabPagesContinueAfterTheLastCardWhileReviewsMoveCards) {
  std::vector<std::int64_t> ids;
  for (int i = 0; i < 24; ++i) ids.push_back(add(kMyWords, "w" + std::to_string(i)));
  // Four due times shared by six cards each: ties go by id.
  for (int i = 0; i < 24; ++i) {
    execute("UPDATE srs_state SET due_date = '2025-03-0" + std::to_string(3 + i % 4) +
            "T00:00:00Z' WHERE card_id = " + std::to_string(ids[i]));
  }
  const auto page_after = [&](const std::optional<MyVocabPlace>& after) {
    return get_my_vocab(
        db_.pool(), clock_, []() -> Result<std::int64_t> { return 0; },
        MyVocabPageQuery{.limit = 5, .after = after});
  };
  const auto review = [&](std::int64_t id, const char* due) {
    execute(std::string("UPDATE srs_state SET reps = reps + 1, due_date = '") + due +
            "' WHERE card_id = " + std::to_string(id));
  };

  std::vector<std::int64_t> listed;
  std::vector<std::int64_t> reviewed;
  std::optional<MyVocabPlace> after;
  for (int page_number = 0; page_number < 20; ++page_number) {
    const auto page = page_after(after);
    ASSERT_TRUE(page.ok()) << page.error().message();
    EXPECT_EQ(page->matched, 24);
    for (const MyVocabCard& card : page->learning_cards) listed.push_back(card.id);
    if (page_number == 0) {
      // Sorted by due time, then by id.
      EXPECT_EQ(listed, (std::vector<std::int64_t>{ids[0], ids[4], ids[8], ids[12], ids[16]}));
    }
    if (!page->next) break;
    after = page->next;
    // One card already passed moves to the end, one still ahead moves to the front: by position
    // the first would shift every later card back, the second forward.
    const std::int64_t passed = listed[listed.size() / 2];
    review(passed, "2025-03-20T00:00:00Z");
    reviewed.push_back(passed);
    for (std::int64_t id : ids) {
      if (std::find(listed.begin(), listed.end(), id) == listed.end()) {
        review(id, "2025-03-01T00:00:00Z");
        reviewed.push_back(id);
        break;
      }
    }
  }
  for (std::int64_t id : ids) {
    const auto times = std::count(listed.begin(), listed.end(), id);
    const bool moved = std::find(reviewed.begin(), reviewed.end(), id) != reviewed.end();
    SCOPED_TRACE(id);
    if (moved) {
      EXPECT_LE(times, 2);
    } else {
      EXPECT_EQ(times, 1);
    }
  }
  // The due count follows the reviews (the clock is at 2025-03-07).
  const auto last = page_after(std::nullopt);
  ASSERT_TRUE(last.ok());
  EXPECT_EQ(std::to_string(*last->due),
            texts("SELECT COUNT(*) FROM srs_state WHERE due_date <= '2025-03-07T00:00:00Z'")[0]);
}

TEST_F(VocabListingTest, MyVocabFailures) {
  const auto streak_error = get_my_vocab(db_.pool(), clock_, []() -> Result<std::int64_t> {
    return AppError::database("streak failed");
  });
  ASSERT_FALSE(streak_error.ok());
  EXPECT_EQ(streak_error.error(), AppError::database("streak failed"));

  execute("DELETE FROM pet_state");
  const auto no_pet = my_vocab();
  ASSERT_FALSE(no_pet.ok());
  EXPECT_EQ(no_pet.error().code(), "DatabaseError");
}

}  // namespace
}  // namespace talmo::vocab
