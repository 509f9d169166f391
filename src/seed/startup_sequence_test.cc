/*
 * Runs whole database starts in temporary directories and compares what they leave behind. The
 * fixture's start() puts optional fault steps ahead of the real ones and opens the database; the
 * tests then read decks and cards with SQL. Small fixture lists give exact expected rows, while
 * the embedded lists check UIDs and merged HSK readings at full size. The last two tests start the
 * same directory again, once after a clean start and once after a failed one, and compare the full
 * seeded state.
 */
#include "seed/startup_sequence.h"
#include "seed/renamed_builtin_cards.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "db/card_uid.h"
#include "db/open.h"
#include "decks_data/deck_lists.h"
#include "decks_data/embedded_lists.h"
#include "seed/renamed_builtin_cards.h"
#include "seed/seed_test_support.h"
#include "testing/column_texts.h"
#include "testing/fake_clock.h"
#include "testing/temp_dir.h"

namespace talmo::seed {
namespace {

using testing::seeded_state;
using testing::value;

// GoogleTest builds a new fixture for each test, so tests share neither directory nor clock.
class StartupSequenceTest : public ::testing::Test {
 protected:
  // One start of the database over `dir`: migrations, then `before` (fault injection), then the
  // eight steps over `lists`.
  Result<std::shared_ptr<db::DbPool>> start(const std::filesystem::path& dir,
                                            decks_data::DeckListTexts lists,
                                            std::vector<db::StartupStep> before = {}) {
    // Injected steps go first, so a trigger they create is in place before the first card is
    // written.
    std::vector<db::StartupStep> steps = std::move(before);
    for (db::StartupStep& step : seed_and_repair_steps(lists, clock_)) {
      steps.push_back(std::move(step));
    }
    // The steps run inside this call, while the parameter `lists` and the fixture's clock are
    // still alive.
    return db::open_database(dir, steps);
  }

  // Words of every deck that holds cards, in card order: "level: word,word".
  static std::vector<std::string> deck_words(db::Connection& c) {
    // group_concat joins words as the rows arrive, hence the inner query sorted by id. The inner
    // join drops decks without cards, so a deck missing from the result is an empty one.
    return ::talmo::testing::column_texts(
        c,
        "SELECT d.level || ': ' || group_concat(v.word, ',') FROM decks d "
        "JOIN (SELECT * FROM vocab_cards ORDER BY id) v ON v.deck_id = d.id "
        "GROUP BY d.id ORDER BY d.id");
  }

  ::talmo::testing::FakeClock clock_{TimePoint{std::chrono::seconds(1'780'000'000)}};
  ::talmo::testing::TempDir dir_;
  // A member, so the texts outlive the steps that use them.
  testing::FixtureLists fixtures_;
};

// Checks one start on an empty directory from list entry to stored row: which deck a card lands
// in, which columns stay null, which decks are active and which cards get which kind of UID.
TEST_F(StartupSequenceTest, FirstStartFillsEveryDeckAsItsListMapsIt) {
  auto pool = start(dir_.path(), fixtures_.texts());
  ASSERT_TRUE(pool) << pool.error().message();
  auto lease = (*pool)->acquire();
  ASSERT_TRUE(lease);
  db::Connection& c = **lease;

  // The comparison is exact, so a card in a deck not named here fails the test too.
  EXPECT_EQ(deck_words(c), (std::vector<std::string>{
                               "A1: apple,fly,light", "B1: light",
                               "B2: access",   // "B2" in upper case
                               "custom: odd",  // level "x1" falls to My Words
                               "starter: apple,fly,light", "topic_accounting: accountancy,accrual",
                               "topic_law: contract",  // "astrology" names no deck
                               "chinese_hsk1: 爸爸,妈妈", "chinese_hsk2: 朋友",
                               "chinese_hsk4: 安排",  // "hsk7" names no deck
                               "chinese_starter: 爸爸,妈妈", "toeic_400: go",
                               "toeic_500: invoice",  // band 800 names no deck
                           }));

  // json_array writes SQL NULL as null and empty text as "", so the expected rows tell the two
  // apart.
  const std::string card_columns =
      "SELECT json_array(meaning, example, example_vi, phon_br, phon_n_am, pos, us_audio, image, "
      "pinyin, tone_marks) FROM vocab_cards ";
  EXPECT_EQ(
      value(c, card_columns + "WHERE word = 'apple' AND deck_id = 1"),
      R"(["quả táo","She ate an apple.","Cô ấy ăn một quả táo.","/ˈæpl/","/ˈæpl/","noun",null,null,null,null])");
  // Deck 7 is the starter deck; its copy of the A1 card must match in every column listed above.
  EXPECT_EQ(value(c, card_columns + "WHERE word = 'apple' AND deck_id = 7"),
            value(c, card_columns + "WHERE word = 'apple' AND deck_id = 1"));
  // The example columns hold empty text here, not null, unlike those of the topic card below.
  EXPECT_EQ(value(c, card_columns + "WHERE word = 'odd'"),
            R"(["kỳ lạ","","","/ɒd/","/ɑːd/","adjective",null,null,null,null])");
  // The English text in the meaning column comes from topic_card's fall back to `definition`;
  // optional members the entry lacks stay null.
  EXPECT_EQ(
      value(c, card_columns + "WHERE word = 'accrual'"),
      R"(["an amount recorded before it is paid",null,null,null,null,null,null,null,null,null])");
  EXPECT_EQ(
      value(c, card_columns + "WHERE word = 'go'"),
      R"(["đi, đi đến","I usually go to work by train.","Tôi thường đi làm bằng tàu điện.",null,"/ɡoʊ/","verb",null,null,null,null])");
  // The deck id is needed because this word is in both the HSK 1 and the starter deck. The two
  // pinyin parts "mā ma" pair with the two tone marks "1 5".
  EXPECT_EQ(
      value(c, card_columns + "WHERE word = '妈妈' AND deck_id = 20"),
      R"(["mẹ, má","妈妈很好。",null,null,null,null,"https://media.example.test/hsk/tts_0a1b2c3d4e5f6071.mp3",null,"mā ma","1 5"])");

  EXPECT_EQ(value(c, "SELECT group_concat(id) FROM decks WHERE is_active = 1"), "6,7");
  // Seeding writes cards only; no learning state exists before the user studies.
  EXPECT_EQ(value(c, "SELECT COUNT(*) FROM srs_state"), "0");
  // The refresh records that it is done even when the cards were seeded moments before.
  EXPECT_EQ(value(c, "SELECT done FROM chinese_example_refresh"), "1");
  EXPECT_EQ(value(c, "SELECT COUNT(*) FROM vocab_cards WHERE uid IS NULL"), "0");
  // The deck id is part of the derived name, so the UID is worked out for deck 7 and not for the
  // A1 copy of the word.
  EXPECT_EQ(value(c, "SELECT uid FROM vocab_cards WHERE word = 'apple' AND deck_id = 7"),
            db::derive_card_uid(true, 7, "apple"));
  // My Words is a user deck: its card has a random UID and waits for upload.
  EXPECT_EQ(value(c, "SELECT substr(uid, 15, 1) || sync_dirty FROM vocab_cards WHERE word = 'odd'"),
            "41");
  // In the "41" above, 4 is the UUID version digit of a random UID and 1 is sync_dirty. A total of
  // 1 shows that no built-in card was marked for upload.
  EXPECT_EQ(value(c, "SELECT COUNT(*) FROM vocab_cards WHERE sync_dirty = 1"), "1");
}

// The built-in lists hold words of 28 UTF-16 units and more, whose text ICU keeps on the heap: each
// seeded card's UID must still be the one its deck and word name (a renamed card's first word).
TEST_F(StartupSequenceTest, EverySeededCardOfTheBuiltInListsCarriesItsNameBasedUid) {
  auto pool = start(dir_.path(), decks_data::embedded_deck_lists());
  ASSERT_TRUE(pool) << pool.error().message();
  auto lease = (*pool)->acquire();
  ASSERT_TRUE(lease);
  auto cards = (*lease)->prepare(
      "SELECT v.deck_id, v.word, v.uid, d.level FROM vocab_cards v "
      "JOIN decks d ON d.id = v.deck_id WHERE d.is_builtin = 1");
  ASSERT_TRUE(cards);
  // Both counters guard against a pass without proof: the loop would also succeed on an empty
  // table.
  std::size_t checked = 0;
  std::size_t long_words = 0;
  while (true) {
    auto row = cards->step();
    ASSERT_TRUE(row);
    // A false row means the statement has run out of rows; an error has already failed the
    // assertion above.
    if (!*row) break;
    const std::string word = cards->column_text(1);
    SCOPED_TRACE(word);
    // seeded_word takes the level and the current word and gives the word the UID was derived
    // from, so a renamed card keeps its first identity.
    EXPECT_EQ(cards->column_text(2), db::derive_card_uid(true, cards->column_int64(0),
                                                         seeded_word(cards->column_text(3), word)));
    ++checked;
    // size() counts bytes, which equals UTF-16 units for ASCII words: "gross domestic product
    // (GDP)" is exactly 28 and counts.
    if (word.size() >= 28) ++long_words;
  }
  EXPECT_GT(checked, 10'000u);
  // Ties the table below to the lists: a new long word changes the count and needs its own row
  // there.
  EXPECT_EQ(long_words, 5u);
  // Worked out apart from the program, so a fault that gives the same wrong UID twice shows too.
  const std::pair<const char*, const char*> long_word_uids[] = {
      {"chief executive officer (CEO)", "15598f9d-6a7c-542f-bd08-7bd6ad325e0d"},
      {"gross domestic product (GDP)", "ccd3b23f-1454-5304-aea9-fd291ad65b1c"},
      {"search engine optimization (SEO)", "f7984ea0-2b91-563d-aac0-edfe80217f57"},
      {"initial public offering (IPO)", "c2f9f905-38b4-5a44-a3c1-6676d3d2b692"},
      {"artificial intelligence (AI)", "b0826a86-ab5b-5a80-bf95-19622778d900"},
  };
  // With five long words in total and five names here, each sits in just one built-in deck, so
  // looking it up by word alone is enough.
  for (const auto& [word, uid] : long_word_uids) {
    EXPECT_EQ(
        value(**lease, std::string("SELECT uid FROM vocab_cards WHERE word = '") + word + "'"),
        uid);
  }
}

// The HSK list gives some words twice in one level (得 de and děi) while a deck holds one card per
// word: every entry's reading, meaning and example must still reach a card of its deck, with one
// tone mark per pinyin part for the tone colouring.
TEST_F(StartupSequenceTest, EveryReadingOfTheBuiltInHskListReachesACardOfItsDeck) {
  auto pool = start(dir_.path(), decks_data::embedded_deck_lists());
  ASSERT_TRUE(pool) << pool.error().message();
  auto lease = (*pool)->acquire();
  ASSERT_TRUE(lease);
  // The list is parsed a second time to serve as the reference; the cards are then checked against
  // its entries.
  auto entries = decks_data::parse_chinese_list(decks_data::embedded_deck_lists().chinese, "");
  ASSERT_TRUE(entries) << entries.error().message();
  // Separators are added at both ends so that a whole part can be searched for: "de, děi" becomes
  // ", de, děi, ", where ", de, " matches only the full reading. The last two columns count
  // spaces, as length minus length without spaces: "mā ma" gives 5 - 4 = 1 and "1 5" gives 3 - 2 =
  // 1.
  auto card = (*lease)->prepare(
      "SELECT ', ' || pinyin || ', ', '; ' || meaning || '; ', example, "
      "length(pinyin) - length(replace(pinyin, ' ', '')), "
      "length(tone_marks) - length(replace(tone_marks, ' ', '')) "
      "FROM vocab_cards WHERE word = ?1 AND deck_id = (SELECT id FROM decks WHERE level = ?2)");
  ASSERT_TRUE(card);
  std::set<std::pair<std::string, std::string>> words;
  for (const decks_data::ChineseEntry& entry : *entries) {
    SCOPED_TRACE(entry.level + " " + entry.word + " " + entry.pinyin.value_or("-"));
    // The set keeps one item for a word repeated within a level, which is the number of cards
    // expected.
    words.emplace(entry.level, entry.word);
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    card->reset();
    ASSERT_TRUE(card->bind_all(entry.word, "chinese_" + entry.level));
    auto row = card->step();
    ASSERT_TRUE(row && *row);
    const std::string pinyin = card->column_text(0);
    const std::string meaning = card->column_text(1);
    EXPECT_NE(pinyin.find(", " + entry.pinyin.value_or("") + ", "), std::string::npos) << pinyin;
    const std::string entry_meaning = entry.meaning_vi.value_or("");
    // A meaning may stand alone between semicolons or follow a label that ends in ": ".
    EXPECT_TRUE(meaning.find("; " + entry_meaning + "; ") != std::string::npos ||
                meaning.find(": " + entry_meaning + "; ") != std::string::npos)
        << meaning;
    // An entry without an example searches for empty text, which is found in any string.
    EXPECT_NE(card->column_text(2).find(entry.example.value_or("")), std::string::npos);
    // Equal space counts mean equally many pinyin parts and tone marks.
    EXPECT_EQ(card->column_int64(3), card->column_int64(4));
  }
  // The backslash makes the underscore literal in LIKE. The pattern leaves out chinese_starter,
  // whose cards repeat words of the HSK decks.
  EXPECT_EQ(value(**lease,
                  "SELECT COUNT(*) FROM vocab_cards WHERE deck_id IN "
                  "(SELECT id FROM decks WHERE level LIKE 'chinese\\_hsk%' ESCAPE '\\')"),
            std::to_string(words.size()));
  // Proves that the list does hold repeated words, so the merging was really exercised.
  EXPECT_LT(words.size(), entries->size());
}

// A repeated start must find all work done: same state, and no line from the backfill or database
// loggers.
TEST_F(StartupSequenceTest, SecondStartChangesNothingAndLogsNothing) {
  std::vector<std::string> after_first;
  {
    // The inner scope drops this pool before the directory is opened again.
    auto pool = start(dir_.path(), fixtures_.texts());
    ASSERT_TRUE(pool) << pool.error().message();
    after_first = seeded_state(**pool);
  }
  // Capture begins after the first start, whose own log lines do not count.
  testing::CapturedLog backfill_log("talmo_lib::sync::backfill");
  testing::CapturedLog db_log("talmo_lib::db");
  // With the clock three days on, a step that rewrote a row with the current time would show up as
  // a changed state.
  clock_.advance_days(3);
  auto pool = start(dir_.path(), fixtures_.texts());
  ASSERT_TRUE(pool) << pool.error().message();
  EXPECT_EQ(seeded_state(**pool), after_first);
  EXPECT_TRUE(backfill_log.lines().empty());
  EXPECT_TRUE(db_log.lines().empty());
}

// One way for a start to go wrong. A row uses only one of `topics`, `chinese` and `fault_sql`, so
// the expected outcome has a single cause.
struct Interruption {
  const char* name;
  std::string topics;     // the topic list of the failing start ("" keeps the fixture)
  std::string chinese;    // likewise for the HSK list
  std::string fault_sql;  // run before the steps of the failing start, undone before the retry
  std::string error;      // "" when the failing start still succeeds
};

// Breaks a start at different steps, then repeats it with good lists and expects the state of a
// database that never failed. This holds only if a failed step leaves nothing half written and
// later starts pick up what is missing.
TEST_F(StartupSequenceTest, AStartThatFailsHalfWayEndsLikeOneCleanStartWhenRepeated) {
  ::talmo::testing::TempDir clean_dir;
  // The clock is not moved in this test, so times written by the clean and the repeated starts can
  // be compared.
  auto clean = start(clean_dir.path(), fixtures_.texts());
  ASSERT_TRUE(clean) << clean.error().message();
  const std::vector<std::string> clean_state = seeded_state(**clean);

  // The parse errors point at the closing brace, where the missing field becomes certain: column
  // 14 in [{"word": "x"}]. In the TOEIC case a kept "go" card would make the group look filled,
  // and the repeat would then skip "invoice"; the transaction prevents this. The UID case expects
  // success because the last step does not pass its failure on.
  const Interruption interruptions[] = {
      {"topic list unreadable", R"([{"word": "x"}])", "", "",
       "invalid input: Failed to parse topic_decks JSON: missing field `topic` at line 1 column "
       "14"},
      {"HSK list unreadable", "", R"([{"level": "hsk1"}])", "",
       "invalid input: Failed to parse chinese_hsk JSON: missing field `word` at line 1 column 18"},
      {"statement fails inside the TOEIC seeding", "", "",
       "CREATE TRIGGER fault BEFORE INSERT ON vocab_cards WHEN NEW.word = 'invoice' "
       "BEGIN SELECT RAISE(ABORT, 'injected fault'); END",
       "Database error: injected fault"},
      {"statement fails inside the UID backfill", "", "",
       "CREATE TRIGGER fault BEFORE UPDATE OF uid ON vocab_cards "
       "BEGIN SELECT RAISE(ABORT, 'injected fault'); END",
       ""},
  };
  for (const Interruption& interruption : interruptions) {
    SCOPED_TRACE(interruption.name);
    ::talmo::testing::TempDir dir;
    decks_data::DeckListTexts failing_lists = fixtures_.texts();
    if (!interruption.topics.empty()) failing_lists.topics = interruption.topics;
    if (!interruption.chinese.empty()) failing_lists.chinese = interruption.chinese;
    std::vector<db::StartupStep> inject;
    if (!interruption.fault_sql.empty()) {
      // Runs after the migrations, so the table named by the trigger exists. The captured
      // reference is good for this loop pass, in which the step is used.
      inject.push_back({"inject", [&](db::DbPool& pool) {
                          return testing::execute_on(pool, interruption.fault_sql);
                        }});
    }
    {
      // The scope ends before the file is opened again, so a pool from a start that succeeded is
      // gone by then.
      auto failed = start(dir.path(), failing_lists, std::move(inject));
      if (interruption.error.empty()) {
        ASSERT_TRUE(failed) << failed.error().message();
      } else {
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error().message(), interruption.error);
      }
    }
    // Opened without open_database, so no start-up step runs while the trigger is still there.
    auto pool = db::DbPool::create(dir.path() / "talmo.db");
    // A trigger is stored in the database file and would break the repeat as well. IF EXISTS
    // covers the rows that created none.
    ASSERT_TRUE(testing::execute_on(*pool, "DROP TRIGGER IF EXISTS fault"));

    auto repeated = start(dir.path(), fixtures_.texts());
    ASSERT_TRUE(repeated) << repeated.error().message();
    EXPECT_EQ(seeded_state(**repeated), clean_state);
  }
}

}  // namespace
}  // namespace talmo::seed
