#include "vocab/deck_words.h"

#include <gtest/gtest.h>

#include <limits>

#include "vocab/vocab_db_test.h"
#include "vocab/vocab_edits.h"

namespace talmo::vocab {
namespace {

class DeckWordsTest : public VocabDbTest {
 protected:
  std::vector<std::string> page_words(const DeckWordsQuery& query, std::int64_t* matched = nullptr,
                                      std::int64_t* total = nullptr) {
    auto page = list_deck_vocab(db_.pool(), query);
    EXPECT_TRUE(page.ok()) << page.error().message();
    std::vector<std::string> words;
    if (!page.ok()) return words;
    for (const VocabCard& card : page->cards) words.push_back(card.word);
    if (matched) *matched = page->matched;
    if (total) *total = page->total;
    return words;
  }
};

TEST_F(DeckWordsTest, PagesOnlyTheLiveCardsOfTheOpenDeckInWordOrder) {
  for (const char* word : {"delta", "Alpha", "charlie", "bravo", "echo"}) add(kMyWords, word);
  add(kA1, "apple");
  ASSERT_TRUE(delete_vocab(db_.pool(), clock_, add(kMyWords, "beta")));

  struct Case {
    const char* name;
    std::int64_t offset;
    std::int64_t limit;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"first page", 0, 2, {"Alpha", "bravo"}},
      {"middle page", 2, 2, {"charlie", "delta"}},
      {"short last page", 4, 2, {"echo"}},
      {"past the end", 10, 2, {}},
      {"largest offset", std::numeric_limits<std::int64_t>::max(), 500, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::int64_t matched = -1;
    std::int64_t total = -1;
    EXPECT_EQ(
        page_words({.deck_id = kMyWords, .offset = c.offset, .limit = c.limit}, &matched, &total),
        c.words);
    EXPECT_EQ(matched, 5);
    EXPECT_EQ(total, 5);
  }
}

TEST_F(DeckWordsTest, SearchesWordMeaningAndPinyinInAnyCase) {
  add(kMyWords, "Tree");
  ASSERT_TRUE(
      add_vocab(db_.pool(), clock_,
                {.deck_id = kMyWords, .card = {.word = "sun", .meaning = "M\u1EB6T TR\u1EDCI"}})
          .ok());
  const std::int64_t hello = add(kMyWords, "\u4f60\u597d");
  execute("UPDATE vocab_cards SET pinyin = 'n\u01D0 h\u01CEo' WHERE id = " + std::to_string(hello));

  struct Case {
    const char* name;
    std::string search;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"word in another case", " tREE ", {"Tree"}},
      {"meaning with Vietnamese capitals", "m\u1EB7t tr", {"sun"}},
      {"pinyin with tone marks", "h\u01CEo", {"\u4f60\u597d"}},
      {"pinyin typed without tone marks", "ni hao", {"\u4f60\u597d"}},
      {"characters of the word", "\u597d", {"\u4f60\u597d"}},
      {"blank keeps all", "  ", {"sun", "Tree", "\u4f60\u597d"}},
      {"nothing matches", "zebra", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::int64_t matched = -1;
    std::int64_t total = -1;
    EXPECT_EQ(page_words({.deck_id = kMyWords, .search = c.search}, &matched, &total), c.words);
    EXPECT_EQ(matched, static_cast<std::int64_t>(c.words.size()));
    EXPECT_EQ(total, 3);
  }
}

TEST_F(DeckWordsTest, FindsPinyinJoinedOrSpacedWithAnyTonesOrNoneAndVForU) {
  const auto with_pinyin = [&](const char* word, const char* pinyin) {
    execute("UPDATE vocab_cards SET pinyin = '" + std::string(pinyin) +
            "' WHERE id = " + std::to_string(add(kMyWords, word)));
  };
  with_pinyin("爱情", "ài qíng");  // 爱情
  with_pinyin("绿", "lǜ");         // 绿
  with_pinyin("路", "lù");         // 路
  with_pinyin("女儿", "Nǚ ér");    // 女儿, stored with a capital
  add(kMyWords, "love");           // no pinyin: "lv" must not reach it

  struct Case {
    const char* search;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"ai qing", {"爱情"}},
      {"aiqing", {"爱情"}},
      {"AIQING", {"爱情"}},
      {"àiqíng", {"爱情"}},
      {"ÀI QÍNG", {"爱情"}},
      {"ai4qing2", {"爱情"}},
      {"ai4 qing2", {"爱情"}},
      {"iqin", {"爱情"}},
      {"lv", {"绿"}},
      {"LV4", {"绿"}},
      {"lu:", {"绿"}},
      {"lü", {"绿"}},
      {"lu", {"路"}},
      {"nver", {"女儿"}},
      {"nv er", {"女儿"}},
      {"qingai", {}},
      {"4", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    EXPECT_EQ(page_words({.deck_id = kMyWords, .search = c.search}), c.words);
  }
}

TEST_F(DeckWordsTest, FindsAWordAddedToAChineseDeckByTheLearnersPinyin) {
  const auto hsk1 = texts("SELECT id FROM decks WHERE level = 'chinese_hsk1'").at(0);
  const auto added = add_vocab(db_.pool(), clock_,
                               {.deck_id = std::stoll(hsk1),
                                .card = {.word = "\u82F9\u679C",
                                         .meaning = "qu\u1EA3 t\u00E1o",
                                         .pinyin = " p\u00EDng gu\u01D2 "}});
  ASSERT_TRUE(added.ok()) << added.error().message();
  EXPECT_EQ(added->pinyin, "p\u00EDng gu\u01D2");
  for (const char* search : {"pingguo", "ping2 guo3", "P\u00CDNG"}) {
    SCOPED_TRACE(search);
    EXPECT_EQ(page_words({.deck_id = std::stoll(hsk1), .search = search}),
              std::vector<std::string>{"\u82F9\u679C"});
  }
}

TEST_F(DeckWordsTest, RefusesAPageOutsideItsBounds) {
  for (auto [offset, limit] : {std::pair{-1, 50}, std::pair{0, 0}, std::pair{0, 501}}) {
    SCOPED_TRACE(std::to_string(offset) + "/" + std::to_string(limit));
    const auto page =
        list_deck_vocab(db_.pool(), {.deck_id = kMyWords, .offset = offset, .limit = limit});
    ASSERT_FALSE(page.ok());
    EXPECT_EQ(page.error().code(), "InvalidInput");
  }
}

}  // namespace
}  // namespace talmo::vocab
