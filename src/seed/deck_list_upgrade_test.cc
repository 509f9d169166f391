#include "seed/deck_list_upgrade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "db/card_uid.h"
#include "db/integrity.h"
#include "db/open.h"
#include "decks/deck_commands.h"
#include "decks_data/embedded_lists.h"
#include "seed/oxford_seed.h"
#include "seed/renamed_builtin_cards.h"
#include "seed/seed_test_support.h"
#include "seed/startup_sequence.h"
#include "testing/fake_clock.h"
#include "testing/temp_dir.h"
#include "vocab/vocab_edits.h"

namespace talmo::seed {
namespace {

using nlohmann::ordered_json;
using testing::oxford_entry;
using testing::seeded_state;
using testing::value;

// One set of the four lists in the stored format, with its version.
struct Lists {
  std::string oxford, topics, toeic, chinese;
  std::int32_t version;
  decks_data::DeckListTexts texts() const { return {oxford, topics, toeic, chinese, version}; }
};

ordered_json with(ordered_json entry, const std::string& key, const ordered_json& text) {
  entry[key] = text;
  return entry;
}

ordered_json hsk_entry(const std::string& word, const std::string& meaning) {
  return {{"level", "hsk1"},   {"word", word},         {"meaning_vi", meaning},
          {"pinyin", "bà ba"}, {"tone_marks", "4 5"},  {"us_audio", nullptr},
          {"image", nullptr},  {"example", "爸爸好。"}};
}

// The lists an install was seeded from, and the current ones: one card changed in content per
// group, new senses and words, and cards whose content the learner owns.
Lists older_lists() {
  return {ordered_json::array({oxford_entry("apple", "a1", "An apple.", "Một quả táo."),
                               with(oxford_entry("close", "a1"), "type", "verb"),
                               oxford_entry("tear", "a1"), oxford_entry("gone", "a1"),
                               oxford_entry("book", "a2"), oxford_entry("odd", "x1")})
              .dump(2),
          ordered_json::array({{{"topic", "law"}, {"word", "contract"}, {"meaning_vi", "hợp"}}})
              .dump(2),
          ordered_json::array({{{"word", "invoice"}, {"band", 400}, {"meaning_vi", "hóa đơn"}}})
              .dump(2),
          ordered_json::array({hsk_entry("爸爸", "bố")}).dump(2), 1};
}

Lists current_lists() {
  return {
      ordered_json::array(
          {oxford_entry("apple", "a1", "She ate an apple.", "Cô ấy ăn một quả táo."),
           with(oxford_entry("close", "a1"), "type", "verb"),
           with(with(oxford_entry("close (adj)", "a1"), "type", "adjective"), "phon_br", "/kləʊs/"),
           with(oxford_entry("tear", "a1"), "meaning_vi", "xé"),
           with(oxford_entry("gone", "a1"), "meaning_vi", "đã đi"), oxford_entry("book", "a2"),
           oxford_entry("quiet", "a2"), with(oxford_entry("Miss", "a2"), "meaning_vi", "cô"),
           with(oxford_entry("miss", "a2"), "meaning_vi", "nhớ"),
           with(oxford_entry("odd", "x1"), "meaning_vi", "lẻ")})
          .dump(2),
      ordered_json::array({{{"topic", "law"}, {"word", "contract"}, {"meaning_vi", "hợp đồng"}},
                           {{"topic", "law"}, {"word", "court"}, {"meaning_vi", "tòa án"}}})
          .dump(2),
      ordered_json::array({{{"word", "invoice"}, {"band", 400}, {"meaning_vi", "hóa đơn"}},
                           {{"word", "escort (n)"}, {"band", 500}, {"meaning_vi", "hộ tống"}}})
          .dump(2),
      ordered_json::array({hsk_entry("爸爸", "cha, bố")}).dump(2), 2};
}

// Unchanged in the lists, or the learner's: the learner's edit and deletion (in A1 and Starter),
// a user deck's card and a card no list changed.
const std::vector<std::pair<std::string, int>> kKeptAsTheyWere = {
    {"close", 1}, {"tear", 1}, {"tear", 7}, {"gone", 1},
    {"gone", 7},  {"book", 2}, {"odd", 6},  {"invoice", 27}};

class DeckListUpgradeTest : public ::testing::Test {
 protected:
  Result<std::shared_ptr<db::DbPool>> start(const Lists& lists) {
    return db::open_database(dir_.path(), seed_and_repair_steps(lists.texts(), clock_));
  }

  // The learner's own doings on the install seeded from the older lists: a reviewed card, an
  // edited one and a deleted one.
  static void learn(db::Connection& c) {
    testing::execute(c,
                     "INSERT INTO srs_state (card_id, reps, state, stability) "
                     "SELECT id, 3, 2, 4.5 FROM vocab_cards WHERE word = 'apple' AND deck_id = 1");
    testing::execute(
        c,
        "INSERT INTO review_log (card_id, rating, sync_event_id) "
        "SELECT id, 3, 'event-1' FROM vocab_cards WHERE word = 'apple' AND deck_id = 1");
    testing::execute(c,
                     "UPDATE vocab_cards SET meaning = 'giọt lệ', sync_dirty = 1, "
                     "client_updated_at = '2026-05-01T10:00:00.000Z' WHERE word = 'tear'");
    testing::execute(c,
                     "UPDATE vocab_cards SET deleted_at = '2026-05-01T10:00:00.000Z', "
                     "client_updated_at = '2026-05-01T10:00:00.000Z', sync_dirty = 1 "
                     "WHERE word = 'gone'");
  }

  // Every column the upgrade could touch, of each (word, deck).
  static std::vector<std::string> cards(db::Connection& c,
                                        const std::vector<std::pair<std::string, int>>& keys) {
    std::vector<std::string> found;
    for (const auto& [word, deck] : keys) {
      found.push_back(value(c,
                            "SELECT json_array(id, uid, meaning, example, example_vi, phon_br, "
                            "pos, pinyin, deleted_at, sync_dirty, client_updated_at) FROM "
                            "vocab_cards WHERE word = '" +
                                word + "' AND deck_id = " + std::to_string(deck)));
    }
    return found;
  }

  ::talmo::testing::FakeClock clock_{TimePoint{std::chrono::seconds(1'780'000'000)}};
  ::talmo::testing::TempDir dir_;
};

TEST_F(DeckListUpgradeTest, AnOlderInstallGetsTheCurrentListsWithItsLearningKept) {
  std::vector<std::string> untouched;
  std::string apple_id, apple_uid;
  {
    auto pool = start(older_lists());
    ASSERT_TRUE(pool) << pool.error().message();
    auto lease = (*pool)->acquire();
    ASSERT_TRUE(lease);
    db::Connection& c = **lease;
    EXPECT_EQ(value(c, "PRAGMA user_version"), "1");
    learn(c);
    untouched = cards(c, kKeptAsTheyWere);
    apple_id = value(c, "SELECT id FROM vocab_cards WHERE word = 'apple' AND deck_id = 1");
    apple_uid = value(c, "SELECT uid FROM vocab_cards WHERE word = 'apple' AND deck_id = 1");
  }

  testing::CapturedLog log("talmo_lib::db");
  auto pool = start(current_lists());
  ASSERT_TRUE(pool) << pool.error().message();
  auto lease = (*pool)->acquire();
  ASSERT_TRUE(lease);
  db::Connection& c = **lease;

  EXPECT_EQ(value(c, "PRAGMA user_version"), "2");
  // Changed content reaches the card, which keeps its id, UID, schedule and history.
  EXPECT_EQ(value(c,
                  "SELECT json_array(id, uid, example, example_vi) FROM vocab_cards "
                  "WHERE word = 'apple' AND deck_id = 1"),
            ordered_json::array(
                {std::stoll(apple_id), apple_uid, "She ate an apple.", "Cô ấy ăn một quả táo."})
                .dump());
  EXPECT_EQ(value(c, "SELECT json_array(reps, state, stability) FROM srs_state WHERE card_id = " +
                         apple_id),
            "[3,2,4.5]");
  EXPECT_EQ(value(c, "SELECT card_id FROM review_log WHERE sync_event_id = 'event-1'"), apple_id);
  // The Starter copy of an A1 card follows it.
  EXPECT_EQ(value(c, "SELECT example FROM vocab_cards WHERE word = 'apple' AND deck_id = 7"),
            "She ate an apple.");
  EXPECT_EQ(cards(c, kKeptAsTheyWere), untouched);
  // New cards stand in their decks with the UIDs their deck and word name, clean for sync.
  for (const auto& [word, deck] : std::vector<std::pair<std::string, int>>{
           {"close (adj)", 1}, {"quiet", 2}, {"Miss", 2}, {"court", 12}, {"escort (n)", 28}}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(value(c,
                    "SELECT json_array(uid, sync_dirty, deleted_at IS NULL) FROM vocab_cards "
                    "WHERE word = '" +
                        word + "' AND deck_id = " + std::to_string(deck)),
              ordered_json::array({db::derive_card_uid(true, deck, word), 0, 1}).dump());
  }
  EXPECT_EQ(value(c, "SELECT meaning FROM vocab_cards WHERE word = 'contract'"), "hợp đồng");
  // Of two words a deck cannot tell apart it holds the first, as a first start would.
  EXPECT_EQ(value(c, "SELECT json_array(word, meaning) FROM vocab_cards WHERE word = 'miss'"),
            R"(["Miss","cô"])");
  EXPECT_EQ(value(c,
                  "SELECT group_concat(deck_id || ':' || meaning) FROM vocab_cards "
                  "WHERE word = '爸爸'"),
            "20:cha, bố,26:cha, bố");
  // The learner's tear and gone in A1 and Starter, and the user deck's card: none is added.
  EXPECT_EQ(value(c, "SELECT COUNT(*) FROM vocab_cards WHERE sync_dirty = 1"), "5");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "info built-in decks brought to deck list version 2: 5 card(s) "
                             "added, 5 mended"}));
}

// The version stored, a start on the same lists does not even read them: a list that would fail
// to read goes unnoticed, and nothing changes.
TEST_F(DeckListUpgradeTest, ASecondStartOnTheSameListsChangesNothing) {
  ASSERT_TRUE(start(older_lists()));
  std::vector<std::string> upgraded;
  {
    auto pool = start(current_lists());
    ASSERT_TRUE(pool) << pool.error().message();
    upgraded = seeded_state(**pool);
  }
  testing::CapturedLog log("talmo_lib::db");
  clock_.advance_days(1);
  Lists unread = current_lists();
  unread.toeic = R"([{"word": "x"}])";
  auto pool = start(unread);
  ASSERT_TRUE(pool) << pool.error().message();
  EXPECT_EQ(seeded_state(**pool), upgraded);
  EXPECT_TRUE(log.lines().empty());
}

// A list that cannot be read after another group was already brought up to date: nothing of the
// upgrade stays, the version included, and the next start does all of it.
TEST_F(DeckListUpgradeTest, AnUpgradeThatFailsHalfWayLeavesTheInstallAsItWas) {
  std::vector<std::string> seeded;
  {
    auto pool = start(older_lists());
    ASSERT_TRUE(pool) << pool.error().message();
    seeded = seeded_state(**pool);
  }
  Lists broken = current_lists();
  broken.toeic = R"([{"word": "x"}])";
  {
    auto failed = start(broken);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message(),
              "invalid input: Failed to parse toeic_bands JSON: missing field `band` at line 1 "
              "column 14");
  }
  auto pool = db::DbPool::create(dir_.path() / "talmo.db");
  auto lease = pool->acquire();
  ASSERT_TRUE(lease);
  EXPECT_EQ(seeded_state(**lease), seeded);
  EXPECT_EQ(value(**lease, "PRAGMA user_version"), "1");
}

// A new install is seeded from the current lists and stores their version, so its next start does
// not look at the lists again.
TEST_F(DeckListUpgradeTest, AFreshInstallIsSeededAndMarkedWithTheListVersion) {
  auto pool = start(current_lists());
  ASSERT_TRUE(pool) << pool.error().message();
  auto lease = (*pool)->acquire();
  ASSERT_TRUE(lease);
  EXPECT_EQ(value(**lease, "PRAGMA user_version"), "2");
  EXPECT_EQ(value(**lease, "SELECT COUNT(*) FROM vocab_cards WHERE word = 'close (adj)'"), "2");
}

// Cards the learner moved, renamed or deleted and added again through the commands, on an install
// seeded from the older lists: the upgrade knows each by its UID, adds no second card beside it,
// leaves no card without a UID and keeps what the learner wrote.
TEST_F(DeckListUpgradeTest, CardsTheLearnerMovedRenamedOrAddedAgainStayTheirs) {
  const auto learners_cards = [](db::Connection& c) {
    return ::talmo::testing::column_texts(
        c,
        "SELECT json_array(id, uid, deck_id, word, meaning, example, deleted_at) FROM vocab_cards "
        "WHERE (deck_id = 6 AND word = 'apple') OR (deck_id = 1 AND word IN ('gones', 'tear')) "
        "ORDER BY id");
  };
  std::vector<std::string> before;
  {
    auto pool = start(older_lists());
    ASSERT_TRUE(pool) << pool.error().message();
    auto lease = (*pool)->acquire();
    ASSERT_TRUE(lease);
    db::Connection& c = **lease;
    const auto id_of = [&](const std::string& word) {
      return std::stoll(
          value(c, "SELECT id FROM vocab_cards WHERE deck_id = 1 AND word = '" + word + "'"));
    };
    ASSERT_TRUE(decks::assign_card_to_deck(**pool, id_of("apple"), 6));
    ASSERT_TRUE(vocab::update_vocab(**pool, clock_, {id_of("gone"), "gones", "nghĩa gone"}));
    ASSERT_TRUE(vocab::delete_vocab(**pool, clock_, id_of("tear")));
    ASSERT_TRUE(vocab::add_vocab(**pool, clock_, {1, {"tear", "giọt lệ của tôi", "My tear."}}));
    before = learners_cards(c);
  }

  auto pool = start(current_lists());
  ASSERT_TRUE(pool) << pool.error().message();
  auto lease = (*pool)->acquire();
  ASSERT_TRUE(lease);
  db::Connection& c = **lease;
  EXPECT_EQ(learners_cards(c), before);
  EXPECT_EQ(value(c,
                  "SELECT COUNT(*) FROM vocab_cards WHERE deck_id = 1 AND word IN ('apple', "
                  "'gone')"),
            "0");
  EXPECT_EQ(value(c, "SELECT COUNT(*) FROM vocab_cards WHERE uid IS NULL"), "0");
  EXPECT_EQ(value(c, "SELECT meaning FROM vocab_cards WHERE deck_id = 1 AND word = 'tear'"),
            "giọt lệ của tôi");
}

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A damaged file waiting for an upgrade: the start leaves it as it was, for recovery, and keeps the
// upgrade for a sound file.
TEST_F(DeckListUpgradeTest, ADamagedFileIsNotUpgraded) {
  const std::filesystem::path file = dir_.path() / "talmo.db";
  {
    auto pool = start(older_lists());
    ASSERT_TRUE(pool) << pool.error().message();
    auto lease = (*pool)->acquire();
    ASSERT_TRUE(lease);
    testing::execute(**lease,
                     "CREATE TABLE filler(x BLOB); "
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                     "INSERT INTO filler SELECT randomblob(1000) FROM n");
  }
  {
    // The last pages are the filler's: noise there, as a failing disk would write.
    const auto pages = std::filesystem::file_size(file) / 4096;
    std::fstream garbled(file, std::ios::binary | std::ios::in | std::ios::out);
    garbled.seekp(static_cast<std::streamoff>(pages - 3) * 4096);
    const std::string noise(4096, '\x5A');
    garbled.write(noise.data(), static_cast<std::streamsize>(noise.size()));
  }
  const std::string damaged = file_bytes(file);

  auto pool = start(current_lists());
  ASSERT_TRUE(pool) << pool.error().message();
  auto damage = db::find_damage(**pool);
  ASSERT_TRUE(damage);
  EXPECT_TRUE(*damage);
  EXPECT_EQ(file_bytes(dir_.path() / "talmo.db-wal").size(), 0U);
  pool->reset();
  EXPECT_TRUE(file_bytes(file) == damaged) << "the damaged file was written";
}

// Two sense cards alone in A1, first listed under their labels and now under their words: with
// `labels`, the earlier lists; without, the current ones.
Lists lists_of_senses(bool labels, const std::string& contest_meaning, std::int32_t version) {
  const std::string label = labels ? " (n)" : "";
  return {ordered_json::array(
              {oxford_entry("apple", "a1"),
               with(oxford_entry("contest" + label, "a1"), "meaning_vi", contest_meaning),
               oxford_entry("underline" + label, "a1")})
              .dump(2),
          "[]", "[]", "[]", version};
}

// A renamed card is the same card: in A1 and its Starter copy it takes the new word in place,
// keeping its id, UID, schedule and reviews; one the learner edited stays as they left it, and the
// new word does not come beside it.
TEST_F(DeckListUpgradeTest, ARenamedCardKeepsItsIdentityAndLearning) {
  std::vector<std::string> contest_before, edited;
  {
    auto pool = start(lists_of_senses(true, "cuộc thi", 1));
    ASSERT_TRUE(pool) << pool.error().message();
    auto lease = (*pool)->acquire();
    ASSERT_TRUE(lease);
    db::Connection& c = **lease;
    testing::execute(c,
                     "INSERT INTO srs_state (card_id, reps, state, stability) "
                     "SELECT id, 3, 2, 4.5 FROM vocab_cards WHERE word = 'contest (n)'");
    testing::execute(c,
                     "INSERT INTO review_log (card_id, rating, sync_event_id) SELECT id, 3, "
                     "'event-' || deck_id FROM vocab_cards WHERE word = 'contest (n)'");
    testing::execute(c,
                     "UPDATE vocab_cards SET meaning = 'đường kẻ', sync_dirty = 1 "
                     "WHERE word = 'underline (n)'");
    for (const int deck : {1, 7}) {
      contest_before.push_back(value(c,
                                     "SELECT json_array(v.id, uid, reps, state, stability, "
                                     "(SELECT card_id FROM review_log WHERE sync_event_id = "
                                     "'event-' || v.deck_id)) FROM vocab_cards v JOIN srs_state "
                                     "s ON s.card_id = v.id WHERE word = 'contest (n)' AND "
                                     "deck_id = " +
                                         std::to_string(deck)));
    }
    edited = cards(c, {{"underline (n)", 1}, {"underline (n)", 7}});
  }

  auto pool = start(lists_of_senses(false, "cuộc thi đấu", 2));
  ASSERT_TRUE(pool) << pool.error().message();
  auto lease = (*pool)->acquire();
  ASSERT_TRUE(lease);
  db::Connection& c = **lease;
  for (const int deck : {1, 7}) {
    SCOPED_TRACE(deck);
    EXPECT_EQ(value(c,
                    "SELECT json_array(v.id, uid, reps, state, stability, "
                    "(SELECT card_id FROM review_log WHERE sync_event_id = 'event-' || "
                    "v.deck_id)) FROM vocab_cards v JOIN srs_state s ON s.card_id = v.id "
                    "WHERE word = 'contest' AND deck_id = " +
                        std::to_string(deck)),
              contest_before[deck == 1 ? 0 : 1]);
    EXPECT_EQ(value(c, "SELECT meaning FROM vocab_cards WHERE word = 'contest' AND deck_id = " +
                           std::to_string(deck)),
              "cuộc thi đấu");
  }
  EXPECT_EQ(cards(c, {{"underline (n)", 1}, {"underline (n)", 7}}), edited);
  EXPECT_EQ(value(c, "SELECT COUNT(*) FROM vocab_cards WHERE word IN ('contest (n)', 'underline')"),
            "0");
}

// Installs seeded after the rename give the card the UID of its first word, as the installs seeded
// before keep it, so that the account's devices name it alike.
TEST_F(DeckListUpgradeTest, ARenamedCardIsSeededWithTheUidOfItsFirstWord) {
  auto pool = start(lists_of_senses(false, "cuộc thi", 2));
  ASSERT_TRUE(pool) << pool.error().message();
  auto lease = (*pool)->acquire();
  ASSERT_TRUE(lease);
  EXPECT_EQ(value(**lease,
                  "SELECT group_concat(uid) FROM (SELECT uid FROM vocab_cards WHERE word = "
                  "'contest' ORDER BY deck_id)"),
            db::derive_card_uid(true, 1, "contest (n)") + "," +
                db::derive_card_uid(true, 7, "contest (n)"));
}

// The renames name cards of the lists built into the program: each word stands in its level
// there, under its new word only.
TEST(RenamedBuiltinCards, NameCardsOfTheBuiltInLists) {
  auto cards = read_cefr_cards(decks_data::embedded_deck_lists().oxford);
  ASSERT_TRUE(cards) << cards.error().message();
  const auto listed = [&](std::string_view level, std::string_view word) {
    return std::ranges::any_of(*cards, [&](const LevelledCard& card) {
      return card.deck_level == level && card.card.word == word;
    });
  };
  for (const RenamedBuiltinCard& renamed : renamed_builtin_cards()) {
    SCOPED_TRACE(renamed.seeded_as);
    EXPECT_TRUE(listed(renamed.level, renamed.word));
    EXPECT_FALSE(listed(renamed.level, renamed.seeded_as));
  }
}

}  // namespace
}  // namespace talmo::seed
