/*
 * Checks the four list readers on fixture files and on short inline JSON, for both the values read
 * and the exact fault texts. Success tests look at the typed entries, mainly at absent versus
 * empty values and at free key order. Fault tests wrap a reader so that it gives back just its
 * message, which lets one table cover several entry types. Line and column are part of the
 * expected texts, so the layout of the inline JSON matters.
 */
#include "decks_data/deck_lists.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>

namespace talmo::decks_data {
namespace {

// Binary mode keeps the line endings as stored. A file that cannot be opened gives an empty text,
// which then fails in the reader under test.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(TALMO_DECKS_TESTDATA) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Joins lines with CR LF, as the stored lists are written.
std::string crlf(std::initializer_list<std::string_view> lines) {
  std::string text;
  // Line breaks go between lines, not after the last one, so a text can end exactly where a case
  // needs it to.
  for (const std::string_view line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

// Runs one of the four readers and gives back only its failure text ("" when it read fine).
using Reader = std::function<std::string(std::string_view)>;
// The readers return different list types; reducing each result to a string gives them one common
// signature. The prefix is empty, so the message holds only the fault itself.
template <typename Parse>
Reader failure_of(Parse parse) {
  return [parse](std::string_view json) {
    auto list = parse(json, "");
    return list ? std::string() : list.error().message();
  };
}
const Reader kOxford = failure_of(parse_oxford_list);
const Reader kTopic = failure_of(parse_topic_list);
const Reader kToeic = failure_of(parse_toeic_list);

TEST(DeckListsTest, ReadsTheFixtureListsWithAbsentAndEmptyValuesKeptApart) {
  auto oxford = parse_oxford_list(fixture("oxford.json"), "");
  ASSERT_TRUE(oxford.ok()) << oxford.error().message();
  ASSERT_EQ(oxford->size(), 6u);
  // The second entry is checked in detail, covering required texts as well as absent and present
  // optional ones.
  const OxfordEntry& fly = (*oxford)[1];
  EXPECT_EQ(fly.word, "fly");
  EXPECT_EQ(fly.type, "verb");
  EXPECT_EQ(fly.cefr, "a1");
  EXPECT_EQ(fly.phon_br, "/flaɪ/");
  EXPECT_EQ(fly.meaning, std::nullopt);  // the definition key is not this field
  EXPECT_EQ(fly.meaning_vi, "bay, bay lên");
  EXPECT_EQ(fly.example_vi, "Con chim đáng thương không thể bay vì nó bị gãy cánh.");
  // The capital letter is kept as stored; the reader does not change case.
  EXPECT_EQ((*oxford)[4].cefr, "B2");
  EXPECT_EQ((*oxford)[4].example, std::nullopt);  // null
  EXPECT_EQ((*oxford)[5].example, "");            // the empty text
  EXPECT_EQ((*oxford)[5].cefr, "x1");             // no membership check

  auto topics = parse_topic_list(fixture("topic_decks.json"), "");
  ASSERT_TRUE(topics.ok()) << topics.error().message();
  ASSERT_EQ(topics->size(), 4u);
  EXPECT_EQ((*topics)[0].meaning_vi, "nghề kế toán");  // stored after `example`: order is free
  EXPECT_EQ((*topics)[1].type, std::nullopt);
  EXPECT_EQ((*topics)[1].definition, "an amount recorded before it is paid");

  auto toeic = parse_toeic_list(fixture("toeic_bands.json"), "");
  ASSERT_TRUE(toeic.ok()) << toeic.error().message();
  ASSERT_EQ(toeic->size(), 3u);
  EXPECT_EQ((*toeic)[0].band, 400);
  EXPECT_EQ((*toeic)[0].phon_br, std::nullopt);
  EXPECT_EQ((*toeic)[0].phon_n_am, "/ɡoʊ/");
  EXPECT_EQ((*toeic)[2].band, 800);  // no range check; seeding skips it

  auto chinese = parse_chinese_list(fixture("chinese_hsk.json"), "");
  ASSERT_TRUE(chinese.ok()) << chinese.error().message();
  ASSERT_EQ(chinese->size(), 5u);
  EXPECT_EQ((*chinese)[0].word, "爸爸");
  EXPECT_EQ((*chinese)[0].tone_marks, "4 5");
  EXPECT_EQ((*chinese)[1].image, std::nullopt);
  // A level outside hsk1 to hsk6 is read as it stands, like the unusual cefr and band values
  // above.
  EXPECT_EQ((*chinese)[4].level, "hsk7");
}

TEST(DeckListsTest, SkipsUnknownKeysWhateverTheyHold) {
  // The unknown key "slug" appears twice without counting as a duplicate. The "band" and "word"
  // inside its object must not be taken for the entry's own fields, so the result keeps 400 and
  // "go".
  auto list = parse_toeic_list(
      R"([{"word": "go", "slug": "go", "band": 400, "slug": {"band": "x", "word": [1, {}]},
           "notes": [null, true, 1.5, ["band"]]}])",
      "");
  ASSERT_TRUE(list.ok()) << list.error().message();
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0].word, "go");
  EXPECT_EQ((*list)[0].band, 400);
}

TEST(DeckListsTest, ReadsEntriesWrittenAsArraysInFieldOrder) {
  // Values are matched by position: index 3 is pinyin, index 4 tone_marks and index 7 example. A
  // null in an optional position reads as absent.
  auto list = parse_chinese_list(
      R"([["hsk1", "爸爸", "cha", "bà ba", null, null, null, "爸爸在家。"]])", "");
  ASSERT_TRUE(list.ok()) << list.error().message();
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0].pinyin, "bà ba");
  EXPECT_EQ((*list)[0].tone_marks, std::nullopt);
  EXPECT_EQ((*list)[0].example, "爸爸在家。");
}

TEST(DeckListsTest, AcceptsEveryBandInTheSigned64BitRange) {
  // Both ends of the range must come through exactly, which would fail if the number passed
  // through a double.
  auto list = parse_toeic_list(
      R"([{"word": "a", "band": -9223372036854775808}, {"word": "b", "band": 9223372036854775807}])",
      "");
  ASSERT_TRUE(list.ok()) << list.error().message();
  EXPECT_EQ((*list)[0].band, INT64_MIN);
  EXPECT_EQ((*list)[1].band, INT64_MAX);
}

TEST(DeckListsTest, OptionalKeysMayBeMissingOnlyWhereTheListAllowsIt) {
  // One entry carries the required keys of three lists except phon_br, and each reader skips the
  // keys it does not know. Only the CEFR list requires phon_br. Its fault is reported at the
  // entry's closing brace, column 30 of the second line, because the key could still appear until
  // then.
  const std::string without_phon_br =
      R"([{"topic": "law", "word": "fly", "band": 400, "type": "verb", "cefr": "a1",
           "phon_n_am": "/f/"}])";
  EXPECT_EQ(kOxford(without_phon_br), "invalid input: missing field `phon_br` at line 2 column 30");
  EXPECT_EQ(kTopic(without_phon_br), "");
  EXPECT_EQ(kToeic(without_phon_br), "");
}

// The reader is held by reference, so it must outlive the table; the cases use the namespace-level
// constants above.
struct FaultCase {
  const char* name;
  const Reader& reader;
  std::string json;
  std::string failure;
};

TEST(DeckListsTest, ReportsTheFirstFaultWithItsLineAndColumn) {
  // A missing key is reported at the closing brace and a duplicate at the end of the second key:
  // four spaces plus the six characters of "word" in quotes give column 10. A wrong scalar is
  // reported at its last character, so null after "phon_br" ends at column 19, but an object at
  // its opening brace. A wrong array length is reported at the closing bracket, after counting all
  // elements. For empty input no character has been read, hence column 0.
  const FaultCase cases[] = {
      {"required key missing", kOxford,
       crlf({"[", "  {", R"(    "word": "fly",)", R"(    "type": "verb",)", R"(    "cefr": "a1",)",
             R"(    "phon_n_am": "/f/")", "  }", "]"}),
       "invalid input: missing field `phon_br` at line 7 column 3"},
      {"key twice in one entry", kOxford,
       crlf({"[", "  {", R"(    "word": "fly",)", R"(    "word": "fly",)"}),
       "invalid input: duplicate field `word` at line 4 column 10"},
      {"null for a required text", kOxford, crlf({"[", "  {", R"(    "phon_br": null,)"}),
       "invalid input: invalid type: null, expected a string at line 3 column 19"},
      {"number for a text", kTopic, crlf({"[", "  {", R"(    "word": 5,)"}),
       "invalid input: invalid type: integer `5`, expected a string at line 3 column 13"},
      {"object for a text", kTopic, crlf({"[", "  {", R"(    "example": {"en": "x"},)"}),
       "invalid input: invalid type: map, expected a string at line 3 column 16"},
      {"entry that is neither object nor array", kOxford, crlf({"[", R"(  "fly")", "]"}),
       "invalid input: invalid type: string \"fly\", expected struct OxfordEntry at line 2 "
       "column 7"},
      {"list that is not an array", kTopic, R"({"word": "fly"})",
       "invalid input: invalid type: map, expected a sequence at line 1 column 1"},
      {"entry array too short", kOxford, R"([["fly", "verb", "a1"]])",
       "invalid input: invalid length 3, expected struct OxfordEntry with 9 elements at line 1 "
       "column 22"},
      {"entry array too long", kToeic, R"([["go", 400, null, null, null, null, null, null, 1]])",
       "invalid input: invalid length 9, expected struct ToeicEntry with 8 elements at line 1 "
       "column 51"},
      {"band with a fraction", kToeic, crlf({"[", "  {", R"(    "band": 400.0,)"}),
       "invalid input: invalid type: floating point `400.0`, expected a signed 64-bit integer at "
       "line 3 column 17"},
      {"band as text", kToeic, crlf({"[", "  {", R"(    "band": "400",)"}),
       "invalid input: invalid type: string \"400\", expected a signed 64-bit integer at line 3 "
       "column 17"},
      {"band above the 64-bit range", kToeic,
       crlf({"[", "  {", R"(    "band": 9223372036854775808)", "  }"}),
       "invalid input: invalid value: integer `9223372036854775808`, expected a signed 64-bit "
       "integer at line 3 column 31"},
      {"band below the 64-bit range", kToeic, R"([{"band": -9223372036854775809}])",
       "invalid input: invalid value: integer `-9223372036854775809`, expected a signed 64-bit "
       "integer at line 1 column 30"},
      {"text after the closing bracket", kToeic, crlf({"[]", "  x"}),
       "invalid input: trailing characters at line 2 column 3"},
      {"list cut short", kOxford, crlf({"[", "  {", R"(    "word": "fly")"}),
       "invalid input: syntax error while parsing object - unexpected end of input; expected '}' "
       "at line 3 column 17"},
      {"comma missing between keys", kOxford,
       crlf({"[", "  {", R"(    "word": "fly")", R"(    "type": "verb")"}),
       "invalid input: syntax error while parsing object - unexpected string literal; expected "
       "'}' at line 4 column 10"},
      {"empty text", kOxford, "",
       "invalid input: syntax error while parsing value - unexpected end of input; expected '[', "
       "'{', or a literal at line 1 column 0"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares the whole message, so a change in wording or position fails here as well as a
    // missed fault.
    EXPECT_EQ(c.reader(c.json), c.failure);
  }
}

TEST(DeckListsTest, PutsTheCallersPrefixBeforeTheFault) {
  // The prefix lands after "invalid input: " and before the fault text. The position still refers
  // to the JSON alone: the 1 is at column 2.
  auto list = parse_oxford_list("[1]", "Failed to parse oxford JSON: ");
  ASSERT_FALSE(list.ok());
  EXPECT_EQ(list.error().message(),
            "invalid input: Failed to parse oxford JSON: invalid type: integer `1`, expected "
            "struct OxfordEntry at line 1 column 2");
}

}  // namespace
}  // namespace talmo::decks_data
