#include "seed/deck_list_upgrade.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "db/card_uid.h"
#include "db/integrity.h"
#include "db/query.h"
#include "logging/logging.h"
#include "seed/card_uid_backfill.h"
#include "seed/chinese_seed.h"
#include "seed/oxford_seed.h"
#include "seed/renamed_builtin_cards.h"
#include "seed/seed_card.h"
#include "seed/topic_toeic_seed.h"

namespace talmo::seed {
namespace {

// The columns seeding writes from an English or a Chinese entry; nothing else of a card is the
// list's.
constexpr std::string_view kMendEnglishCard =
    "UPDATE vocab_cards SET meaning = ?1, example = ?2, example_vi = ?3, phon_br = ?4, "
    "phon_n_am = ?5, pos = ?6 WHERE id = ?7 "
    "AND (meaning IS NOT ?1 OR example IS NOT ?2 OR example_vi IS NOT ?3 OR phon_br IS NOT ?4 "
    "OR phon_n_am IS NOT ?5 OR pos IS NOT ?6)";

constexpr std::string_view kMendChineseCard =
    "UPDATE vocab_cards SET meaning = ?1, example = ?2, us_audio = ?3, image = ?4, pinyin = ?5, "
    "tone_marks = ?6 WHERE id = ?7 "
    "AND (meaning IS NOT ?1 OR example IS NOT ?2 OR us_audio IS NOT ?3 OR image IS NOT ?4 "
    "OR pinyin IS NOT ?5 OR tone_marks IS NOT ?6)";

// A built-in card is known by its UID wherever the learner moved, renamed or deleted it.
constexpr std::string_view kCardByUid =
    "SELECT id, deck_id, word, sync_dirty = 0 AND deleted_at IS NULL FROM vocab_cards "
    "WHERE uid = ?1";

// A renamed card takes its new word in place, keeping its id, UID and learning.
constexpr std::string_view kRenameCard =
    "UPDATE vocab_cards SET word = ?2 WHERE id = ?1 "
    "AND NOT EXISTS(SELECT 1 FROM vocab_cards WHERE deck_id = ?3 AND word = ?2)";

// A card of a built-in deck as the upgrade finds it.
struct KnownCard {
  std::int64_t id;
  std::int64_t deck_id;
  std::string word;
  bool list_owned;  // live and never written by the learner
};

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
    auto by_uid = connection.prepare(kCardByUid);
    if (!by_uid) return std::move(by_uid).error();
    auto rename = connection.prepare(kRenameCard);
    if (!rename) return std::move(rename).error();
    auto inserter = CardInserter::prepare(connection);
    if (!inserter) return std::move(inserter).error();
    auto decks = DeckLevelIds::prepare(connection);
    if (!decks) return std::move(decks).error();
    return CardMender(connection, std::move(english).value(), std::move(chinese).value(),
                      std::move(by_uid).value(), std::move(rename).value(),
                      std::move(inserter).value(), std::move(decks).value());
  }

  // Brings one list card to its deck and its Starter twin. A card the deck lacks is added; its UID
  // comes with the others' at the end of the upgrade.
  Status apply(const LevelledCard& levelled, bool chinese) {
    auto deck_id = decks_.find(levelled.deck_level);
    if (!deck_id) return std::move(deck_id).error();
    if (!*deck_id) return {};
    const std::string_view seeded_as = seeded_word(levelled.deck_level, levelled.card.word);
    auto known = find(**deck_id, seeded_as);
    if (!known) return std::move(known).error();
    if (!*known) {
      auto inserted = inserter_.insert(levelled.card, **deck_id);
      if (!inserted) return std::move(inserted).error();
      added_ += *inserted ? 1 : 0;
      return {};
    }
    if (Status brought = bring(levelled.card, seeded_as, **known, **deck_id, chinese); !brought) {
      return brought;
    }
    const auto starter_level = starter_level_of(levelled.deck_level);
    if (!starter_level) return {};
    auto starter_id = decks_.find(std::string(*starter_level));
    if (!starter_id) return std::move(starter_id).error();
    if (!*starter_id) return {};
    auto twin = find(**starter_id, seeded_as);
    if (!twin) return std::move(twin).error();
    if (!*twin) return {};
    return bring(levelled.card, seeded_as, **twin, **starter_id, chinese);
  }

  std::int64_t added() const { return added_; }
  std::int64_t mended() const { return mended_; }

 private:
  CardMender(db::Connection& connection, db::Statement english, db::Statement chinese,
             db::Statement by_uid, db::Statement rename, CardInserter inserter, DeckLevelIds decks)
      : connection_(&connection),
        english_(std::move(english)),
        chinese_(std::move(chinese)),
        by_uid_(std::move(by_uid)),
        rename_(std::move(rename)),
        inserter_(std::move(inserter)),
        decks_(std::move(decks)) {}

  // The card of `deck_id` first seeded as `seeded_as`, wherever it is now.
  Result<std::optional<KnownCard>> find(std::int64_t deck_id, std::string_view seeded_as) {
    by_uid_.reset();
    if (Status bound = by_uid_.bind_all(db::derive_card_uid(true, deck_id, seeded_as)); !bound) {
      return std::move(bound).error();
    }
    auto row = by_uid_.step();
    if (!row) return std::move(row).error();
    if (!*row) return std::optional<KnownCard>();
    return std::optional<KnownCard>(KnownCard{by_uid_.column_int64(0), by_uid_.column_int64(1),
                                              by_uid_.column_text(2),
                                              by_uid_.column_int64(3) != 0});
  }

  // Gives the list's word and content to a card still in its deck as the list left it; a card the
  // learner moved, edited or deleted is theirs. Of two words the deck cannot tell apart (case)
  // the card is the one of the exact word, as seeding leaves it.
  Status bring(const SeedCard& card, std::string_view seeded_as, const KnownCard& known,
               std::int64_t deck_id, bool chinese) {
    if (!known.list_owned || known.deck_id != deck_id) return {};
    if (known.word != card.word) {
      if (known.word != seeded_as) return {};
      rename_.reset();
      Status renamed = rename_.bind_all(known.id, card.word, deck_id);
      if (renamed) renamed = rename_.run();
      if (!renamed) return renamed;
      if (connection_->changes() == 0) return {};
      ++mended_;
    }
    return mend(card, known.id, chinese);
  }

  Status mend(const SeedCard& card, std::int64_t card_id, bool chinese) {
    db::Statement& update = chinese ? chinese_ : english_;
    update.reset();
    Status bound = chinese ? update.bind_all(card.meaning, card.example, card.us_audio, card.image,
                                             card.pinyin, card.tone_marks, card_id)
                           : update.bind_all(card.meaning, card.example, card.example_vi,
                                             card.phon_br, card.phon_n_am, card.pos, card_id);
    if (bound) bound = update.run();
    if (!bound) return bound;
    mended_ += connection_->changes();
    return {};
  }

  db::Connection* connection_;
  db::Statement english_;
  db::Statement chinese_;
  db::Statement by_uid_;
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
  // A damaged file is left as it is for recovery: the upgrade waits for a sound one.
  auto damage = db::find_damage(connection);
  if (!damage) return std::move(damage).error();
  if (*damage) {
    logging::logger("talmo_lib::db")
        ->warn("built-in decks not brought to deck list version {}: the database file is damaged",
               lists.version);
    return {};
  }

  auto transaction = db::Transaction::begin(connection);
  if (!transaction) return std::move(transaction).error();
  // Cards are known by their UIDs, which cards seeded by earlier versions may still lack.
  if (auto named = store_missing_card_uids(connection, std::nullopt); !named) {
    return std::move(named).error();
  }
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
  if (auto named = store_missing_card_uids(connection, std::nullopt); !named) {
    return std::move(named).error();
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
