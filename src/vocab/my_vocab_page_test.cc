/*
 * Checks paging by passing small hand-made lists to take_my_vocab_page with a fixed `now`, then
 * comparing the words of the page in order along with its counts. No database or clock is
 * involved, so every expected number can be worked out from the dates in the test. The walk test
 * feeds `next` back as `after`, and the last test covers the queries that check_page_query
 * refuses.
 */
#include "vocab/my_vocab_page.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <utility>

#include "time/format.h"

namespace talmo::vocab {
namespace {

// 2025-03-07T12:00:00Z
const TimePoint kNow = from_unix_millis(1741348800000);

// Sets no id and no mastered_at, so a test that depends on ties or on the mastered order has to
// assign them itself.
MyVocabCard card(const std::string& word, const std::string& due_date,
                 const std::string& meaning = "m") {
  return {.word = word, .meaning = meaning, .due_date = due_date};
}

std::vector<std::string> words(const MyVocabPage& page) {
  std::vector<std::string> result;
  for (const MyVocabCard& c : page.cards) result.push_back(c.word);
  return result;
}

TEST(MyVocabPageTest, LearningCardsDueFirstByTimeNotByText) {
  // Stored texts in several forms: their text order is not their time order.
  const std::vector<MyVocabCard> cards = {
      card("broken", "not a time"),
      card("upcoming", "2025-03-07T20:00:00+07:00"),   // 13:00Z
      card("due at noon", "2025-03-07 12:00:00"),      // exactly now: due
      card("due early", "2025-03-07T18:00:00+09:00"),  // 09:00Z
      card("later", "2025-03-08T00:00:00Z"),
  };
  // In UTC the times are 09:00, 12:00 and 13:00 on the 7th, then midnight on the 8th. Due counts
  // the first two, as a time equal to `now` is due and a text that is no time is not.
  const MyVocabPage page = take_my_vocab_page(cards, {.limit = 500}, kNow);
  EXPECT_EQ(words(page),
            (std::vector<std::string>{"due early", "due at noon", "upcoming", "later", "broken"}));
  EXPECT_EQ(page.matched, 5);
  EXPECT_EQ(page.due, 2);

  // With no mastered_at and no ids set, all keys tie and the stable sort leaves the input order,
  // so "broken" stays in front.
  const MyVocabPage mastered =
      take_my_vocab_page(cards, {.list = MyVocabList::mastered, .limit = 500}, kNow);
  EXPECT_EQ(words(mastered).front(), "broken") << "the mastered list keeps its order";
  EXPECT_EQ(mastered.due, 0);
}

TEST(MyVocabPageTest, SearchKeepsWordsAndMeaningsInAnyCase) {
  std::vector<MyVocabCard> cards = {
      card("ĐI BỘ", "2025-03-07T00:00:00Z", "to walk"),
      card("run", "2025-03-08T00:00:00Z", "Chạy NHANH"),
      card("swim", "2025-03-06T00:00:00Z", "bơi"),
  };
  cards[1].answered = true;  // only "run" was ever answered
  struct Case {
    const char* search;
    std::vector<std::string> kept;
    std::int64_t due;
    std::int64_t reviewed;
  };
  // Due is counted among the kept cards only: at noon on the 7th "swim" and "ĐI BỘ" are due and
  // "run" is not, so a blank search gives 2 and "nhanh" gives 0.
  const Case cases[] = {
      {"", {"swim", "ĐI BỘ", "run"}, 2, 1},
      {"   ", {"swim", "ĐI BỘ", "run"}, 2, 1},
      {"  đi bộ ", {"ĐI BỘ"}, 1, 0},
      {"nhanh", {"run"}, 0, 1},
      {"xyz", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    const MyVocabPage page = take_my_vocab_page(cards, {.search = c.search}, kNow);
    EXPECT_EQ(words(page), c.kept);
    EXPECT_EQ(page.matched, static_cast<std::int64_t>(c.kept.size()));
    EXPECT_EQ(page.due, c.due);
    EXPECT_EQ(page.reviewed, c.reviewed);
  }
}

TEST(MyVocabPageTest, SlicesWithinTheKeptCards) {
  std::vector<MyVocabCard> cards;
  for (int day = 1; day <= 10; ++day) {
    // The day is padded to two digits to give a well-formed date. Midnight of days 1 to 7 is not
    // after noon on the 7th, hence the 7 due cards below.
    cards.push_back(card("w" + std::to_string(day), fmt::format("2025-03-{:02}T00:00:00Z", day)));
  }
  struct Case {
    std::int64_t offset;
    std::int64_t limit;
    std::vector<std::string> words;
  };
  // Offsets at or past the 10 cards give an empty page, not an error, and the largest offset must
  // not overflow the iterator arithmetic.
  const Case cases[] = {
      {0, 3, {"w1", "w2", "w3"}},
      {8, 5, {"w9", "w10"}},
      {10, 5, {}},
      {50, 1, {}},
      {std::numeric_limits<std::int64_t>::max(), 500, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    const MyVocabPage page =
        take_my_vocab_page(cards, {.offset = c.offset, .limit = c.limit}, kNow);
    EXPECT_EQ(words(page), c.words);
    // The counts cover all the kept cards, so they are the same for every slice, even an empty
    // one.
    EXPECT_EQ(page.matched, 10);
    EXPECT_EQ(page.due, 7);
  }
}

TEST(MyVocabPageTest, ContinuesAfterThePlaceOfTheLastCardTiesByIdAndTimesAsTimes) {
  // Three cards share one due time, written in two forms; ties go by id whatever the form.
  std::vector<MyVocabCard> cards = {
      card("c", "2025-03-07T10:00:00Z"),    card("a", "2025-03-07T17:00:00+07:00"),
      card("late", "2025-03-09T00:00:00Z"), card("b", "2025-03-07T10:00:00Z"),
      card("broken", "not a time"),
  };
  // Ids fall as the input goes on, so the tied cards c, a, b must come out as b 7, a 9, c 10; a
  // sort that merely kept the input order would fail.
  for (std::size_t i = 0; i < cards.size(); ++i) cards[i].id = static_cast<std::int64_t>(10 - i);
  // ids: c 10, a 9, late 8, b 7, broken 6
  std::vector<std::string> walked;
  std::optional<MyVocabPlace> after;
  int pages = 0;
  do {
    // Every call gets the full unsorted list again; `after` is all that carries over from page to
    // page.
    const MyVocabPage page = take_my_vocab_page(cards, {.limit = 2, .after = after}, kNow);
    for (const std::string& word : words(page)) walked.push_back(word);
    after = page.next;
    // The cap of 10 ends the loop if `next` never becomes empty. Five cards at two a page take 3
    // pages: b a, c late, broken.
    ++pages;
  } while (after && pages < 10);
  EXPECT_EQ(walked, (std::vector<std::string>{"b", "a", "c", "late", "broken"}));
  EXPECT_EQ(pages, 3);

  // The mastered list: latest first, ties by the highest id.
  std::vector<MyVocabCard> mastered = cards;
  for (MyVocabCard& c : mastered)
    c.mastered_at = c.word == "late" ? "2025-03-02T00:00:00Z" : "2025-03-01T00:00:00Z";
  const MyVocabPage first =
      take_my_vocab_page(mastered, {.list = MyVocabList::mastered, .limit = 2}, kNow);
  EXPECT_EQ(words(first), (std::vector<std::string>{"late", "c"}));
  ASSERT_TRUE(first.next);
  // The place belongs to c, the last card shown, not to the first card of the next page. Four
  // cards tie on this time, so the id 10 is what makes the next page begin at a 9.
  EXPECT_EQ(*first.next, (MyVocabPlace{"2025-03-01T00:00:00Z", 10}));
  const MyVocabPage second = take_my_vocab_page(
      mastered, {.list = MyVocabList::mastered, .limit = 5, .after = first.next}, kNow);
  EXPECT_EQ(words(second), (std::vector<std::string>{"a", "b", "broken"}));
  // Three cards remain and the limit is 5, so the slice reaches the end and no place is given.
  EXPECT_EQ(second.next, std::nullopt);
}

TEST(MyVocabPageTest, SearchFindsPinyinAsTheDeckTableDoes) {
  std::vector<MyVocabCard> cards = {card("爱情", "2025-03-07T00:00:00Z", "tình yêu"),
                                    card("绿", "2025-03-07T00:00:00Z", "xanh lá"),
                                    card("女", "2025-03-07T00:00:00Z", "nữ"),
                                    card("love", "2025-03-07T00:00:00Z", "tình yêu")};
  cards[0].pinyin = "ài qíng";
  cards[1].pinyin = "lǜ";
  cards[2].pinyin = "nǚ";
  // "tình" is found through the meaning, not the pinyin. Its two cards tie in the order, so they
  // come out as they went in.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"aiqing", {"爱情"}}, {"ai qing", {"爱情"}}, {"àiqíng", {"爱情"}},       {"lü", {"绿"}},
      {"lv", {"绿"}},       {"nü", {"女"}},        {"tình", {"爱情", "love"}},
  };
  for (const auto& [search, kept] : cases) {
    SCOPED_TRACE(search);
    EXPECT_EQ(words(take_my_vocab_page(cards, {.search = search}, kNow)), kept);
  }
}

TEST(MyVocabPageTest, RefusesPagesOutOfRange) {
  EXPECT_TRUE(check_page_query({.offset = 0, .limit = 1}));
  EXPECT_TRUE(check_page_query({.offset = 75'000, .limit = 500}));
  // Each query breaks one rule and leaves the rest valid, so a refusal can only come from that
  // rule: the last one has the default limit of 100 and fails just for its offset beside a place.
  for (const MyVocabPageQuery& query :
       {MyVocabPageQuery{.offset = -1, .limit = 10}, MyVocabPageQuery{.limit = 0},
        MyVocabPageQuery{.limit = 501},
        MyVocabPageQuery{.offset = 1, .after = MyVocabPlace{"2025-03-07T00:00:00Z", 1}}}) {
    const Status checked = check_page_query(query);
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.error().code(), "InvalidInput");
  }
}

}  // namespace
}  // namespace talmo::vocab
