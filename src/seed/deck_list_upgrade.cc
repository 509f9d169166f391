#include "seed/deck_list_upgrade.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "db/query.h"
#include "logging/logging.h"
#include "seed/chinese_seed.h"
#include "seed/oxford_seed.h"
#include "seed/renamed_builtin_cards.h"
#include "seed/seed_card.h"
#include "seed/topic_toeic_seed.h"

namespace talmo::seed {
namespace {

// The columns seeding writes from an English or a Chinese entry; nothing else of a card is the
// list's. The card is the one of the entry's exact word: of two entries whose words differ only in
// case the deck holds the first, as seeding leaves it (the first comparison finds it by index).
constexpr std::string_view kMendEnglishCard =
    "UPDATE vocab_cards SET meaning = ?1, example = ?2, example_vi = ?3, phon_br = ?4, "
    "phon_n_am = ?5, pos = ?6 "
    "WHERE deck_id = ?7 AND word = ?8 AND word = ?8 COLLATE BINARY AND sync_dirty = 0 "
    "AND deleted_at IS NULL "
    "AND (meaning IS NOT ?1 OR example IS NOT ?2 OR example_vi IS NOT ?3 OR phon_br IS NOT ?4 "
    "OR phon_n_am IS NOT ?5 OR pos IS NOT ?6)";

constexpr std::string_view kMendChineseCard =
    "UPDATE vocab_cards SET meaning = ?1, example = ?2, us_audio = ?3, image = ?4, pinyin = ?5, "
    "tone_marks = ?6 "
    "WHERE deck_id = ?7 AND word = ?8 AND word = ?8 COLLATE BINARY AND sync_dirty = 0 "
    "AND deleted_at IS NULL "
    "AND (meaning IS NOT ?1 OR example IS NOT ?2 OR us_audio IS NOT ?3 OR image IS NOT ?4 "
    "OR pinyin IS NOT ?5 OR tone_marks IS NOT ?6)";

// Deleted cards count: a word the learner deleted does not come back. So does a renamed card under
// the word it was seeded under (?3), which the learner's edit keeps there.
constexpr std::string_view kDeckHoldsWord =
    "SELECT EXISTS(SELECT 1 FROM vocab_cards WHERE deck_id = ?1 AND (word = ?2 OR word = ?3))";

// A renamed card takes its new word in place, keeping its id, UID and learning; not one the
// learner edited or deleted.
constexpr std::string_view kRenameCard =
    "UPDATE vocab_cards SET word = ?3 "
    "WHERE deck_id = ?1 AND word = ?2 COLLATE BINARY AND sync_dirty = 0 AND deleted_at IS NULL "
    "AND NOT EXISTS(SELECT 1 FROM vocab_cards WHERE deck_id = ?1 AND word = ?3)";

struct ListGroup {
  std::string_view decks;  // the group's decks, as a condition on `level`
  Result<std::vector<LevelledCard>> (*read)(std::string_view json);
  std::string_view decks_data::DeckListTexts::*list;
  bool chinese;
};

constexpr std::array<ListGroup, 4> kGroups = {{
    {"level IN ('A1', 'A2', 'B1', 'B2', 'C1')", read_cefr_cards, &decks_data::DeckListTexts::oxford,
     false},
    {"level LIKE 'topic\\_%' ESCAPE '\\'", read_topic_cards, &decks_data::DeckListTexts::topics,
     false},
    {"level LIKE 'toeic\\_%' ESCAPE '\\'", read_toeic_cards, &decks_data::DeckListTexts::toeic,
     false},
    {"level LIKE 'chinese\\_hsk%' ESCAPE '\\'", read_hsk_cards, &decks_data::DeckListTexts::chinese,
     true},
}};

// The Starter decks hold copies of A1 and HSK 1 cards; which words they hold is the Starter
// copies' affair, their content is the list's.
std::optional<std::string_view> starter_level_of(std::string_view level) {
  if (level == "A1") return "starter";
  if (level == "chinese_hsk1") return "chinese_starter";
  return std::nullopt;
}

class CardMender {
 public:
  static Result<CardMender> prepare(db::Connection& connection) {
    auto english = connection.prepare(kMendEnglishCard);
    if (!english) return std::move(english).error();
    auto chinese = connection.prepare(kMendChineseCard);
    if (!chinese) return std::move(chinese).error();
    auto holds = connection.prepare(kDeckHoldsWord);
    if (!holds) return std::move(holds).error();
    auto rename = connection.prepare(kRenameCard);
    if (!rename) return std::move(rename).error();
    auto inserter = CardInserter::prepare(connection);
    if (!inserter) return std::move(inserter).error();
    auto decks = DeckLevelIds::prepare(connection);
    if (!decks) return std::move(decks).error();
    return CardMender(connection, std::move(english).value(), std::move(chinese).value(),
                      std::move(holds).value(), std::move(rename).value(),
                      std::move(inserter).value(), std::move(decks).value());
  }

  // Brings one list card to its deck and its Starter twin.
  Status apply(const LevelledCard& levelled, bool chinese) {
    auto deck_id = decks_.find(levelled.deck_level);
    if (!deck_id) return std::move(deck_id).error();
    if (!*deck_id) return {};
    const std::string_view seeded_as = seeded_word(levelled.deck_level, levelled.card.word);
    auto held = holds_word(**deck_id, levelled.card.word, seeded_as);
    if (!held) return std::move(held).error();
    if (!*held) {
      auto inserted = inserter_.insert(levelled.card, **deck_id);
      if (!inserted) return std::move(inserted).error();
      added_ += *inserted ? 1 : 0;
      return {};
    }
    if (Status brought = bring(levelled.card, seeded_as, **deck_id, chinese); !brought) {
      return brought;
    }
    const auto starter_level = starter_level_of(levelled.deck_level);
    if (!starter_level) return {};
    auto starter_id = decks_.find(std::string(*starter_level));
    if (!starter_id) return std::move(starter_id).error();
    if (!*starter_id) return {};
    return bring(levelled.card, seeded_as, **starter_id, chinese);
  }

  std::int64_t added() const { return added_; }
  std::int64_t mended() const { return mended_; }

 private:
  CardMender(db::Connection& connection, db::Statement english, db::Statement chinese,
             db::Statement holds, db::Statement rename, CardInserter inserter, DeckLevelIds decks)
      : connection_(&connection),
        english_(std::move(english)),
        chinese_(std::move(chinese)),
        holds_(std::move(holds)),
        rename_(std::move(rename)),
        inserter_(std::move(inserter)),
        decks_(std::move(decks)) {}

  Result<bool> holds_word(std::int64_t deck_id, const std::string& word,
                          std::string_view seeded_as) {
    holds_.reset();
    if (Status bound = holds_.bind_all(deck_id, word, seeded_as); !bound) {
      return std::move(bound).error();
    }
    if (Status found = db::step_required_row(holds_); !found) return std::move(found).error();
    return holds_.column_int64(0) != 0;
  }

  // Renames the deck's card seeded under another word, then gives it the list's content.
  Status bring(const SeedCard& card, std::string_view seeded_as, std::int64_t deck_id,
               bool chinese) {
    if (seeded_as != card.word) {
      rename_.reset();
      Status renamed = rename_.bind_all(deck_id, seeded_as, card.word);
      if (renamed) renamed = rename_.run();
      if (!renamed) return renamed;
      mended_ += connection_->changes();
    }
    return mend(card, deck_id, chinese);
  }

  Status mend(const SeedCard& card, std::int64_t deck_id, bool chinese) {
    db::Statement& update = chinese ? chinese_ : english_;
    update.reset();
    Status bound = chinese
                       ? update.bind_all(card.meaning, card.example, card.us_audio, card.image,
                                         card.pinyin, card.tone_marks, deck_id, card.word)
                       : update.bind_all(card.meaning, card.example, card.example_vi, card.phon_br,
                                         card.phon_n_am, card.pos, deck_id, card.word);
    if (bound) bound = update.run();
    if (!bound) return bound;
    mended_ += connection_->changes();
    return {};
  }

  db::Connection* connection_;
  db::Statement english_;
  db::Statement chinese_;
  db::Statement holds_;
  db::Statement rename_;
  CardInserter inserter_;
  DeckLevelIds decks_;
  std::int64_t added_ = 0;
  std::int64_t mended_ = 0;
};

Result<bool> group_is_seeded(db::Connection& connection, const ListGroup& group) {
  const std::string sql =
      "SELECT EXISTS(SELECT 1 FROM vocab_cards WHERE deck_id IN (SELECT id FROM decks WHERE " +
      std::string(group.decks) + "))";
  auto seeded = db::query_integer(connection, sql);
  if (!seeded) return std::move(seeded).error();
  return *seeded != 0;
}

}  // namespace

Status upgrade_builtin_decks(db::Connection& connection, const decks_data::DeckListTexts& lists) {
  auto applied = db::query_integer(connection, "PRAGMA user_version");
  if (!applied) return std::move(applied).error();
  if (*applied == lists.version) return {};

  auto transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  auto mender = CardMender::prepare(connection);
  if (!mender) return std::move(mender).error();
  for (const ListGroup& group : kGroups) {
    auto seeded = group_is_seeded(connection, group);
    if (!seeded) return std::move(seeded).error();
    if (!*seeded) continue;
    auto cards = group.read(lists.*group.list);
    if (!cards) return std::move(cards).error();
    for (const LevelledCard& card : *cards) {
      if (Status applied_card = mender->apply(card, group.chinese); !applied_card) {
        return applied_card;
      }
    }
  }
  // A pragma takes no parameter; the version is a number.
  const std::string store_version = "PRAGMA user_version = " + std::to_string(lists.version);
  if (Status stored = connection.execute(store_version); !stored) return stored;
  if (Status committed = transaction->commit(); !committed) return committed;
  if (mender->added() + mender->mended() > 0) {
    logging::logger("talmo_lib::db")
        ->info("built-in decks brought to deck list version {}: {} card(s) added, {} mended",
               lists.version, mender->added(), mender->mended());
  }
  return {};
}

}  // namespace talmo::seed
